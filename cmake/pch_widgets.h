#pragma once
// Precompiled for window code: the core set plus the widget headers.
#include "pch_core.h"

#include <QtWidgets>
