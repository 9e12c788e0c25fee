/*
 * Declares the catalogs that the exchange tools' messages are said from.
 */
#pragma once
#include "cli/catalog.h"
#include "exchange/exchange_messages.h"

namespace exchange {

extern const cli::ToolCatalogs EXCHANGE_CATALOGS;

}  // namespace exchange
