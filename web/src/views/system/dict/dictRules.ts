import type { FieldRule } from '@arco-design/web-vue'
import { REGEXP_IDENTIFIER } from '@/api/regexp'

const REGEXP_DICT_VALUE = /^\w+$/

export const dictRules: Record<string, FieldRule[]> = {
  name: [{ required: true, message: '请输入字典名称' }],
  code: [
    { required: true, message: '请输入字典编码' },
    { match: REGEXP_IDENTIFIER, message: '格式不对！只能是英文' },
  ],
}

export const dictItemRules: Record<string, FieldRule[]> = {
  name: [{ required: true, message: '请输入字典名' }],
  value: [
    { required: true, message: '请输入字典值' },
    { match: REGEXP_DICT_VALUE, message: '格式不对！只能包含英文数字下划线' },
  ],
}
