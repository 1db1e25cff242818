import { ref } from 'vue'
import { useRoute as useVueRoute } from 'vue-router'
import { Message } from '@arco-design/web-vue'
import type { ExecutableOrders } from '@/api/stock/types'
import type { StepKind } from '@/hooks/orders/stepActionRules'
import { useRoute } from '@/hooks/useRoute'
import { STEP_DOCS } from './stepDocs'

/** The detail page of a transfer or a count: read by the route's id, read again after each step. */
export function useStepDetail(kind: StepKind) {
  const { api } = STEP_DOCS[kind]
  const route = useVueRoute()
  const { closeCurrent } = useRoute()
  const ordersId = String(route.params.id ?? '')
  const doc = ref<ExecutableOrders>()
  const loading = ref(false)

  async function load() {
    loading.value = true
    try {
      doc.value = (await api.getOrders({ ordersId })).data
    } finally {
      loading.value = false
    }
  }

  if (!ordersId) {
    Message.error('缺少订单ID')
    closeCurrent()
  } else {
    void load().catch(() => undefined)
  }

  return { doc, loading, load, close: closeCurrent }
}
