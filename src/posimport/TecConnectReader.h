#pragma once

#include "posimport/PosReaders.h"

namespace vesk::posimport {

// TecCONNECT's daily polling files P<yymmdd><digit>.TXT matching `Setting 1`: records of item number,
// register, quantity and value, both in hundredths; matched rows take the item's selling price.
NotFoundText ReadTecConnectPolling(const ReaderInput& input, RowSink& sink);

// The day a polling file's name stands for, m/d/yyyy; none for a name that is not a capital "P", a
// day and a digit.
std::optional<QString> tecConnectFileDate(const QString& name);

} // namespace vesk::posimport
