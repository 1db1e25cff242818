/** Builders of the print library's element JSON the built-in layouts are made of. */
export type Element = { options: Record<string, any>; printElementType: { title: string; type: string } }

export interface Box {
  left: number
  top: number
  width: number
  height: number
}

export function text(title: string, box: Box, options: Record<string, any> = {}): Element {
  return { options: { ...box, title, ...options }, printElementType: { title, type: 'text' } }
}

export function shape(type: string, box: Box, options: Record<string, any> = {}): Element {
  return { options: { ...box, ...options }, printElementType: { title: type, type } }
}

/** A script option: an expression giving the `$utils` formatter, as the library evaluates it. */
export const script = (call: string) => '$utils.' + call

export interface Column {
  title: string
  field: string
  width: number
  formatter2?: string
}

export function table(box: Box, columns: Column[], options: Record<string, any> = {}): Element {
  return {
    options: {
      ...box,
      title: '订单数据',
      field: 'ordersDetail.orders_goods',
      footerFormatter: script('tableFooterFormatter()'),
      tableHeaderRepeat: 'first',
      tableFooterRepeat: 'last',
      tableHeaderRowHeight: 24,
      tableBodyRowHeight: 24,
      tableHeaderFontWeight: 'bold',
      rowsColumnsMergeClean: true,
      columns: [columns.map((column) => ({ align: 'center', checked: true, columnId: column.field, ...column }))],
      ...options,
    },
    printElementType: { title: '表格', type: 'table' },
  }
}

export interface PanelSpec {
  width: number
  height: number
  paperHeader: number
  paperFooter: number
  paperNumberLeft: number
  paperNumberTop: number
  orient?: number
  fontFamily?: string
  fontSize?: number
}

export function panel(spec: PanelSpec, printElements: Element[]) {
  return {
    panels: [
      {
        index: 0,
        name: 1,
        ...spec,
        paperNumberContinue: true,
        watermarkOptions: {},
        panelLayoutOptions: {},
        printElements,
      },
    ],
  }
}
