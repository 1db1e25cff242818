/** The hand-entry form of a delivery document. */
import type { FieldRule } from '@arco-design/web-vue'
import type { AnyRecord } from '@/api/types'
import { emptyContact, receiverProblem, type ContactBlock } from '@/components/PvBizAddress/contactBlock'

export interface DeliverForm {
  orders_no: string
  orders_date: number
  rec_man: ContactBlock
  send_man: ContactBlock
  rel_no: string
  goods_name: string
  goods_tyname: string
  weight: number
  volume: number
  remark: string
}

export const emptyDeliverForm = (): DeliverForm => ({
  orders_no: '',
  orders_date: Date.now(),
  rec_man: emptyContact(),
  send_man: emptyContact(),
  rel_no: '',
  goods_name: '',
  goods_tyname: '',
  weight: 0.5,
  volume: 0,
  remark: '',
})

export function deliverRules(form: DeliverForm): Record<string, FieldRule[]> {
  return {
    orders_date: [{ required: true, message: '请选择发货日期' }],
    rec_man: [{ validator: (_value, callback) => callback(receiverProblem(form.rec_man) || undefined) }],
    goods_name: [{ required: true, message: '请填写物品名称' }],
  }
}

/** What an edit fills from the stored document; the cloud keeps everything else. */
export function editedForm(record: AnyRecord): Partial<DeliverForm> {
  const { orders_date, rel_no, goods_name, goods_tyname, weight, volume, remark } = record
  return {
    orders_date,
    rec_man: { ...emptyContact(), ...(record.rec_man ?? {}) },
    send_man: { ...emptyContact(), ...(record.send_man ?? {}) },
    rel_no,
    goods_name,
    goods_tyname,
    weight,
    volume,
    remark,
  }
}
