import type { Warehouse } from '@/api/stock/warehouse'

export interface WarehouseSelectOptions {
  title?: string
  /** Receives a copy of the chosen warehouse; the dialog stays open when it fails. */
  success: (warehouse: Warehouse) => unknown
}
