// Goods records the end-to-end and contract suites both seed.

/**
 * A goods sold by 瓶 and by 箱 of 12; `bottle` and `box` hold each unit's
 * prices in cents (price, and bid_price or market_price where a test reads them).
 */
export function bottleAndBoxGoods(name, bottle, box) {
  return {
    name,
    unit: '瓶',
    unit_list: [
      { unit: '瓶', scale: 1 },
      { unit: '箱', scale: 12 },
    ],
    sku_datas: [
      { unit: '瓶', name: '', skus: [], ...bottle },
      { unit: '箱', name: '', skus: [], ...box },
    ],
  };
}
