#pragma once
#include "cli/catalog.h"
#include "exchange/exchange_messages.h"

extern const ToolCatalogs EXCHANGE_CATALOGS;
