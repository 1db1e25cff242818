import { send } from '../send'
import type { Rows } from '../types'

export interface SalesArea {
  _id: string
  name: string
  children?: SalesArea[]
}

/** Sales areas, read by the area picker. */
export const areaApi = {
  listArea: () => send<Rows<SalesArea>>('system/area/listArea', { tree: true }),
}
