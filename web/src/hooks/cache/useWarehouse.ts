import { warehouseApi, type Warehouse } from '@/api/stock/warehouse'
import type { CacheOptions } from './load'
import { rowsOf } from './rules'
import { createSharedList } from './sharedList'

const LOCKED_STATE = 2

/** Locked for a stock count: no stock moves. */
export const isWarehouseLocked = (warehouse: Warehouse): boolean => warehouse.state === LOCKED_STATE

export const warehouseName = (warehouse: Warehouse): string => warehouse.name || warehouse.warehouse_name || ''

/** The picker's label: the name, marked when the warehouse is locked. */
export function warehouseLabel(warehouse: Warehouse): string {
  return isWarehouseLocked(warehouse) ? warehouseName(warehouse) + '（已锁定）' : warehouseName(warehouse)
}

// Every warehouse as returned, locked ones included: pickers mark those.
const useWarehouseList = createSharedList<Warehouse>(async () => rowsOf((await warehouseApi.list({})).data))

export function useWarehouse(options: CacheOptions = {}) {
  const { loading, list, load, set, clear } = useWarehouseList(options)

  async function reloadData() {
    clear()
    return load()
  }

  return { loading, warehouseList: list, loadData: () => load(), reloadData, setWarehouseList: set, clear }
}
