import { INVETAK_ORDERS_STATUS, TRANSFER_ORDERS_STATUS } from '@/api/enums/status'
import { invetakApi } from '@/api/stock/invetak'
import { stockTransferApi } from '@/api/stock/transfer'
import type { StepKind } from '@/hooks/orders/stepActionRules'

/** What differs between transfers and counts on their screens. */
export const STEP_DOCS = {
  transfer: {
    api: stockTransferApi,
    status: TRANSFER_ORDERS_STATUS,
    detailPath: '/stock/transfer/detail/',
    createCode: 'stock-transfer-create',
  },
  invetak: {
    api: invetakApi,
    status: INVETAK_ORDERS_STATUS,
    detailPath: '/stock/invetak/detail/',
    createCode: 'stock-invetak-create',
  },
} as const satisfies Record<StepKind, object>

/** The alert of a detail's first card: to do, under way, done. */
export const stepAlert = (state: unknown) => (Number(state ?? 0) === 0 ? 'info' : Number(state) === 1 ? 'warning' : 'success')
