import { Message, Modal } from '@arco-design/web-vue'
import { deliverOrdersApi } from '@/api/deliver/orders'
import { hasPermission, isAdmin, isSelfOrAdmin } from '@/utils/permission'
import type { Viewer } from './actionRules'
import { offeredActions, type DeliverDoc } from './deliverRules'

const viewer: Viewer = { hasPermission, isAdmin, isSelfOrAdmin }

/** Asks, then runs; a refusal has been shown by the request layer and keeps the dialog open. */
function confirmThen(content: string, run: () => Promise<unknown>): Promise<boolean> {
  return new Promise((resolve) => {
    Modal.warning({
      title: '操作提示',
      content,
      hideCancel: false,
      maskClosable: false,
      onBeforeOk: async () => {
        try {
          await run()
          resolve(true)
          return true
        } catch {
          return false
        }
      },
      onCancel: () => resolve(false),
    })
  })
}

/** The steps of a delivery document, offered by its rules; `done` runs after each. */
export function useDeliverActions(done: () => void) {
  const offers = (doc: DeliverDoc) => offeredActions(doc, viewer)

  async function approve(ordersId: string) {
    await deliverOrdersApi.approvedOrders({ ordersId })
    Message.success('已审核通过')
    setTimeout(done, 500)
  }

  async function complete(ordersId: string) {
    if (!(await confirmThen('确定标记为发货完成吗?', () => deliverOrdersApi.completeOrders({ ordersId })))) return
    Message.success('操作完成')
    done()
  }

  /** Voids after asking; `then` (the reload by default) runs 500 ms after a void, never after 取消 or a refusal. */
  async function remove(ordersId: string, content: string, then: () => void = done) {
    if (!(await confirmThen(content, () => deliverOrdersApi.deleteOrders({ ordersId })))) return
    Message.success('订单已删除')
    setTimeout(then, 500)
  }

  /** An express record of a sales order: deleted after asking, then `done`. */
  async function removeRecord(ordersId: string) {
    if (await confirmThen('确定删除该快递信息吗?', () => deliverOrdersApi.deleteOrders({ ordersId }))) done()
  }

  async function removeWaybills(ordersId: string, waybill: { cpCode?: string; waybillCode?: string } = {}) {
    const run = () => deliverOrdersApi.deleteOrdersExpress({ ordersId, data: waybill })
    if (waybill.waybillCode) await run()
    else if (!(await confirmThen('确定清除所有快递信息吗?', run))) return
    Message.success('清除快递信息成功')
    done()
  }

  return { offers, approve, complete, remove, removeRecord, removeWaybills }
}
