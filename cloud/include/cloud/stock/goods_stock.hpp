#pragma once
// What the goods reads take from the stock ledger: `stock_num` of each
// goods (in one warehouse when `warehouseId` is sent) and the list filter
// `filterStockEmpty`.
#include "cloud/goods/goods_extensions.hpp"

namespace cloud::stock {

void extend_goods_reads(goods::Extensions& extensions);

}  // namespace cloud::stock
