/** The ledger list's route query: the goods, and the variant and warehouse when known. */
export function ledgerQuery(goodsId: string, skuId?: string, warehouseId?: string): Record<string, string> {
  return {
    goodsId,
    ...(skuId ? { goodsSkuId: skuId } : {}),
    ...(warehouseId ? { warehouseId } : {}),
  }
}
