#pragma once
// What goods take from stock: `stock_num` of each goods and of each entry of
// its variants in its reads (in one warehouse when `warehouseId` is sent),
// the list filter `filterStockEmpty`, and the opening stock a save sends
// (`stock_datas`), booked after it.
#include "cloud/goods/goods_extensions.hpp"

namespace cloud::stock {

void extend_goods(goods::Extensions& extensions);

}  // namespace cloud::stock
