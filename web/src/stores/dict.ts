import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { DEFAULT_STATUS } from '@/api/enums/status'
import { dictApi, type Dict, type DictItem } from '@/api/system/dict'

export type DictOption = DictItem & { label: string }
export type DictType = Omit<Dict, 'children'> & { label: string; value: string }

function toOption(item: DictItem): DictOption {
  return { ...item, label: item.name, value: item.value }
}

function initialDictData(): Record<string, DictOption[]> {
  return { status: DEFAULT_STATUS.map(toOption) }
}

/** The company's dictionaries, held in memory and loaded on demand. */
export const useDictStore = defineStore('dict', () => {
  const dictData = ref<Record<string, DictOption[]>>(initialDictData())
  const dictList = ref<DictType[]>([])

  async function getDictData(): Promise<void> {
    const { data } = await dictApi.getDictData()
    if (!data) return
    const items: Record<string, DictOption[]> = {}
    dictList.value = data.map(({ children, ...dict }) => {
      items[dict.code] = (children ?? []).map(toOption)
      return { ...dict, label: dict.name, value: dict.code }
    })
    dictData.value = items
  }

  function getDictOptions(code: string): DictOption[] {
    return dictData.value[code] ?? []
  }

  function resetDict(): void {
    dictData.value = {}
  }

  return { dictData, dictList, getDictData, getDictOptions, resetDict }
})

/** One dictionary's items and the list of dictionaries, both following the store. */
export function useDict({ code }: { code: string }) {
  const store = useDictStore()
  return {
    data: computed(() => store.getDictOptions(code)),
    dicts: computed(() => store.dictList),
  }
}
