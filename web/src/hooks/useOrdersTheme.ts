import { computed, provide, useTemplateRef } from 'vue'
import { getDefaultTableColumns, storedLayoutColumns, type ThemeColumn } from '@/api/enums/ordersColumns'
import { useSettingStore } from '@/stores/setting'
import { deepClone } from '@/utils/tree'

export interface TableSetDrawer {
  show: (columns: ThemeColumn[], options: { success: (columns: ThemeColumn[]) => void }) => void
}

interface OrdersThemeOptions {
  name: string
  ordersType?: string
  tableSetRef?: string
}

/** The line-table layout of a screen: the stored one when usable, else the kind's defaults. */
export function useOrdersTheme({ name, ordersType = 'sales', tableSetRef = 'PvTableSetDrawerRef' }: OrdersThemeOptions) {
  const setting = useSettingStore()
  const drawer = useTemplateRef<TableSetDrawer>(tableSetRef)

  // A malformed stored layout must not blank every member's entry screens.
  const tableColumns = computed(() => storedLayoutColumns(setting.getThemeSet(name)) ?? getDefaultTableColumns(ordersType))

  function showTableSet(): void {
    drawer.value?.show(deepClone(tableColumns.value), {
      success: (columns) => {
        const stored = setting.getThemeSet(name)
        const layout = stored && typeof stored === 'object' && !Array.isArray(stored) ? stored : {}
        void setting.saveThemeSet(name, { ...layout, tableColumns: columns })
      },
    })
  }

  provide('theme', {})
  provide('theme-table-columns', tableColumns)
  void setting.loadThemeSet(name)

  return { tableColumns, showTableSet }
}
