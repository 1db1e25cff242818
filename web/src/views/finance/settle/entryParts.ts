/** The picker filter naming the party: customers by `storeId`, suppliers by `supplierId`. */
export const partyQueryField = (bizType: number): 'storeId' | 'supplierId' => (bizType === 2 ? 'supplierId' : 'storeId')
