/** Which ledgers a traced goods has: batches for types 2 and 3, serials for 1 and 3. */
export const hasBatches = (traceType: unknown) => [2, 3].includes(Number(traceType))
export const hasSerials = (traceType: unknown) => [1, 3].includes(Number(traceType))

/** The ledger list's route query: the goods, and the variant and warehouse when known. */
export function ledgerQuery(goodsId: string, skuId?: string, warehouseId?: string): Record<string, string> {
  return {
    goodsId,
    ...(skuId ? { goodsSkuId: skuId } : {}),
    ...(warehouseId ? { warehouseId } : {}),
  }
}
