import { computed, onMounted, reactive, ref, type Ref } from 'vue'
import { useRoute as useVueRoute, useRouter } from 'vue-router'
import { Message, type FormInstance } from '@arco-design/web-vue'
import type { ExecutableOrders } from '@/api/stock/types'
import type { StepKind } from '@/hooks/orders/stepActionRules'
import { useRoute } from '@/hooks/useRoute'
import { useUserStore } from '@/stores/user'
import { failureText } from '@/utils/failureText'
import { linesFromCents, linesToCents, type StockLinesTable, type StockMoveLine } from './stockLines'
import { STEP_DOCS } from './stepDocs'

interface StepEntryOptions<F extends object, S> {
  kind: StepKind
  empty: (memberName: string) => F
  table: Ref<StockLinesTable<S> | undefined>
  formRef: Ref<FormInstance | undefined>
  /** The header figures the lines' totals make, in cents. */
  figures: (summary: S) => Record<string, number>
}

/** The editor of a transfer or a count: reads it for editing, saves it and opens its detail. */
export function useStepEntry<F extends object, S>({ kind, empty, table, formRef, figures }: StepEntryOptions<F, S>) {
  const { api, detailPath } = STEP_DOCS[kind]
  const route = useVueRoute()
  const router = useRouter()
  const { closeCurrent } = useRoute()
  const userStore = useUserStore()
  const form = reactive(empty(String(userStore.companyInfo?.member_name ?? ''))) as F
  const editId = ref('')
  const loading = ref(false)
  const saving = ref(false)
  const title = computed(() => (editId.value ? '编辑订单' : kind === 'transfer' ? '调拨开单' : '盘点开单'))

  /** Every field but the id comes back into the form; money in yuan. */
  async function load(id: string) {
    loading.value = true
    try {
      const { data } = await api.getOrders({ ordersId: id })
      const { _id, orders_goods, ...fields } = data
      table.value?.initData(linesFromCents((orders_goods ?? []) as StockMoveLine[]))
      Object.assign(form, fields)
      editId.value = id
    } catch (error) {
      Message.error(failureText(error, '加载数据失败'))
    } finally {
      loading.value = false
    }
  }

  async function save() {
    if (await formRef.value?.validate()) return
    try {
      table.value?.validate()
    } catch (error) {
      Message.error(failureText(error))
      return
    }
    const lines = table.value?.getData() ?? []
    const summary = table.value!.getSummaryData()
    const data = { ...form, ...figures(summary), orders_goods: linesToCents(lines) } as unknown as ExecutableOrders
    saving.value = true
    try {
      const answer = await api.saveOrders({ data, ordersId: editId.value })
      Message.success('保存成功')
      await router.push(detailPath + (answer.data || editId.value))
      closeCurrent()
    } catch (error) {
      Message.error(failureText(error, '保存失败'))
    } finally {
      saving.value = false
    }
  }

  onMounted(() => {
    const id = String(route.query.id ?? '')
    if (route.query.type === 'edit' && id) void load(id)
  })

  return { form, title, loading, saving, save, cancel: closeCurrent }
}
