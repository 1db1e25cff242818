import { send } from './send'
import type { AnyRecord } from './types'

export const dashboardApi = {
  getHomeStatsData: (period: AnyRecord) => send<AnyRecord>('dashboard/getHomeStatsData', period),
}
