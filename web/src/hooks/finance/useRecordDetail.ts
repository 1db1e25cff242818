import { onMounted, ref } from 'vue'
import { Message } from '@arco-design/web-vue'
import type { AnyRecord, Answer, OrdersIdQuery } from '@/api/types'
import { useRoute } from '@/hooks/useRoute'

/** A finance record's detail: read by the route's id; without one the tab closes. */
export function useRecordDetail(
  read: (query: OrdersIdQuery) => Answer<AnyRecord>,
  shape: (record: AnyRecord) => AnyRecord = (r) => r,
) {
  const { route, closeCurrent } = useRoute()
  const ordersId = String(route.params.id ?? '')
  const record = ref<AnyRecord>()
  const loading = ref(false)

  async function reload() {
    loading.value = true
    try {
      const { data } = await read({ ordersId })
      record.value = shape(data)
    } catch {
      // Shown by the request layer; the detail stays as it was.
    } finally {
      loading.value = false
    }
  }

  onMounted(() => {
    if (ordersId) return void reload()
    Message.error('缺少订单ID')
    closeCurrent()
  })

  return { ordersId, record, loading, reload, closeCurrent }
}
