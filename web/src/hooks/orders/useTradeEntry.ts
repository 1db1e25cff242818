import { onMounted, reactive, ref, type Ref } from 'vue'
import { useRouter } from 'vue-router'
import { Message, Modal } from '@arco-design/web-vue'
import type { TradeOrders } from '@/api/trade'
import type { LinesSummary, OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import { useRoute } from '@/hooks/useRoute'
import { useUserStore } from '@/stores/user'
import { failureText } from '@/utils/failureText'
import {
  applyGoodsFigures,
  capDiscount,
  emptyForm,
  loadRecord,
  recomputeOrderAmount,
  savePayload,
  type EntryForm,
  type EntryMode,
} from './ordersHeader'
import { preloadRoute } from './preloadRoute'
import { partyIdOf, partySnapshotOf, TRADE_KINDS, type TradeKind } from './tradeKinds'

/** What an entry screen uses of the line table. */
export interface LinesTable {
  initData: (lines: OrdersLine[], inCents?: boolean) => unknown
  getListData: () => OrdersLine[]
  getResultData: () => OrdersLine[]
  clearData: () => void
}

interface TradeEntryOptions<K extends TradeKind> {
  kind: K
  table: Ref<LinesTable | undefined>
  /** Fields the save sends besides the form's. */
  payloadExtra?: (form: EntryForm<K>) => Partial<TradeOrders>
}

/** The form of a trading entry screen, its totals, loading and saving. */
export function useTradeEntry<K extends TradeKind>({ kind, table, payloadExtra }: TradeEntryOptions<K>) {
  const { api, party, routes } = TRADE_KINDS[kind]
  const router = useRouter()
  const { closeCurrent } = useRoute()
  const userStore = useUserStore()
  const memberName = () => String(userStore.companyInfo?.member_name ?? '')

  const form = reactive(emptyForm(kind, memberName())) as unknown as EntryForm<K>
  const editId = ref('')
  const loading = ref(false)
  const saving = ref(false)
  const rules = {
    [party.idField]: [{ required: true, message: party.refusal }],
    orders_date: [{ required: true, message: '请选择日期' }],
  }

  // The detail follows every save: its code is fetched while the form is filled in.
  onMounted(() => preloadRoute(router, `${routes.detail}0`))

  const onLinesChange = (summary: LinesSummary) => applyGoodsFigures(form, summary)
  const onFeeLeave = () => recomputeOrderAmount(form)
  const onDiscountLeave = () => capDiscount(form)

  /** A stored record into the form: the lines first, whose first summary the stored figures then replace. */
  function fillForm(record: TradeOrders, mode: EntryMode): void {
    table.value?.initData(record.orders_goods ?? [], true)
    loadRecord(kind, form, record, mode)
  }

  async function load(id: string, mode: EntryMode, adapt?: (record: TradeOrders) => TradeOrders): Promise<void> {
    loading.value = true
    try {
      const { data } = await api.getOrders({ ordersId: id })
      fillForm(adapt ? adapt(data) : data, mode)
    } catch (error) {
      Message.error(failureText(error, '加载数据失败'))
    } finally {
      loading.value = false
    }
  }

  function reset(): void {
    Object.assign(form, emptyForm(kind, memberName()))
    table.value?.clearData()
  }

  const payload = () => savePayload(form, table.value?.getResultData(), payloadExtra?.(form))
  const hasLines = () => !!table.value?.getListData().length

  /** The parked draft being edited, if any. */
  const pendingId = ref('')

  /** The form as a parked draft, labelled with the party's name. */
  function parkedForm() {
    if (!hasLines()) throw new Error('商品清单为空, 挂单失败')
    return { data: payload(), remark: partySnapshotOf(party, form)?.name ?? '' }
  }

  /** Once parked, a new document may be started, forgetting the draft. */
  function onParked(): void {
    Modal.confirm({
      title: '挂单提示',
      content: '挂单成功，是否要创建新订单',
      okText: '立即创建',
      onOk: () => {
        reset()
        pendingId.value = ''
      },
    })
  }

  async function save(validate: () => Promise<unknown>): Promise<void> {
    if (await validate()) return
    if (!partyIdOf(party, form)) return void Message.error(party.refusal)
    if (!hasLines()) return void Message.error('商品清单为空')
    saving.value = true
    try {
      const { data } = await api.saveOrders({ data: payload(), ordersId: editId.value })
      Message.success('保存成功')
      // To the detail first: closing first would start a navigation to the tab before.
      await router.push({ path: `${routes.detail}${data || editId.value}`, query: { t: Date.now() } })
      closeCurrent()
    } catch (error) {
      Message.error(failureText(error, '保存失败'))
    } finally {
      saving.value = false
    }
  }

  return {
    form,
    rules,
    editId,
    loading,
    saving,
    onLinesChange,
    onFeeLeave,
    onDiscountLeave,
    fillForm,
    load,
    reset,
    payload,
    hasLines,
    pendingId,
    parkedForm,
    onParked,
    save,
  }
}
