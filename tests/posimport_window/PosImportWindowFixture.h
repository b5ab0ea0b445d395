#pragma once

#include "lists/ListFixture.h"
#include "lists/RelatedWindows.h"
#include "posimport/window/PosImportWindows.h"

// The list windows of ListWindowTest with the point-of-sale import's window and run registered as the
// program registers them at start.
class PosImportWindowTest : public ListWindowTest {
public:
    PosImportWindowTest() { vesk::posimport::registerPosImportWindows(); }
    ~PosImportWindowTest() override { vesk::lists::unregisterProcessRunner(importFromPOSProcess); }

    static constexpr int importFromPOSProcess = 28;
};
