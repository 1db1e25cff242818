/**
 * The print library's designer configuration: which options each element
 * shows, on which settings tab, and its default size. Every option listed
 * is shown.
 */
type Tabs = Record<string, string[]>

export interface ElementSetup {
  size?: { width?: number; height?: number; borderWidth?: number; polygonSides?: number }
  tabs?: Tabs
  /** Options without tabs, in order. */
  options?: string[]
}

const SHAPE_TABS: Tabs = {
  基础: ['coordinate', 'widthHeight', 'showInPage', 'fixed'],
  样式: ['borderWidth', 'borderStyle', 'borderColor', 'backgroundColor', 'transform', 'zIndex'],
  高级: ['pageBreak', 'axis'],
}
const LINE_TABS: Tabs = {
  基础: ['coordinate', 'widthHeight', 'showInPage', 'fixed'],
  样式: ['borderWidth', 'borderStyle', 'borderColor', 'transform', 'zIndex'],
  高级: ['pageBreak', 'axis'],
}
const SQUARE = { width: 90, height: 90 }
const SEAL_TABS = (basics: string[]): Tabs => ({
  基础: basics,
  样式: ['fontFamily', 'fontSize', 'borderWidth', 'backgroundColor', 'transform', 'zIndex'],
  高级: ['pageBreak', 'axis'],
})
const SEAL = { width: 120, height: 120 }

export const ELEMENT_SETUPS: Record<string, ElementSetup> = {
  panel: {
    options: [
      'paperOptions',
      'panelPaperRule',
      'panelPageRule',
      'firstPaperFooter',
      'evenPaperFooter',
      'oddPaperFooter',
      'lastPaperFooter',
      'leftOffset',
      'topOffset',
      'fontFamily',
      'orient',
      'paperNumberDisabled',
      'paperNumberContinue',
      'paperNumberFormat',
      'panelLayoutOptions',
      'watermarkOptions',
    ],
  },
  text: {
    size: { width: 120, height: 9.75 },
    tabs: {
      基础: ['title', 'field', 'testData', 'coordinate', 'widthHeight', 'hideTitle', 'fixed'],
      样式: [
        'dataType',
        'fontFamily',
        'fontSize',
        'lineHeight',
        'fontWeight',
        'letterSpacing',
        'color',
        'backgroundColor',
        'textDecoration',
        'textAlign',
        'textContentVerticalAlign',
        'textContentWrap',
        'transform',
        'zIndex',
      ],
      边框: [
        'borderLeft',
        'borderTop',
        'borderRight',
        'borderBottom',
        'borderWidth',
        'borderColor',
        'contentPaddingLeft',
        'contentPaddingTop',
        'contentPaddingRight',
        'contentPaddingBottom',
      ],
      高级: [
        'textType',
        'barcodeMode',
        'barTextMode',
        'barWidth',
        'barAutoWidth',
        'qrCodeLevel',
        'pageBreak',
        'showInPage',
        'unShowInPage',
        'axis',
        'upperCase',
        'formatter',
        'styler',
      ],
    },
  },
  image: {
    tabs: {
      基础: ['field', 'src', 'fit', 'coordinate', 'widthHeight', 'showInPage', 'unShowInPage', 'fixed'],
      样式: ['transform', 'zIndex', 'borderRadius'],
      高级: ['pageBreak', 'axis', 'formatter', 'styler'],
    },
  },
  longText: {
    size: { width: 550, height: 42 },
    tabs: {
      基础: ['title', 'field', 'testData', 'coordinate', 'widthHeight', 'hideTitle', 'fixed'],
      样式: [
        'fontFamily',
        'fontSize',
        'fontWeight',
        'letterSpacing',
        'textAlign',
        'lineHeight',
        'color',
        'longTextIndent',
        'leftSpaceRemoved',
        'lHeight',
        'transform',
        'zIndex',
      ],
      高级: ['pageBreak', 'showInPage', 'unShowInPage', 'axis', 'formatter', 'styler'],
    },
  },
  table: {
    size: { width: 550 },
    tabs: {
      基础: [
        'field',
        'testData',
        'coordinate',
        'widthHeight',
        'tableHeaderRepeat',
        'tableFooterRepeat',
        'autoCompletion',
        'maxRows',
        'columns',
      ],
      样式: [
        'fontFamily',
        'fontSize',
        'lineHeight',
        'textAlign',
        'gridColumns',
        'gridColumnsGutter',
        'tableBorder',
        'tableHeaderBorder',
        'tableHeaderCellBorder',
        'tableHeaderRowHeight',
        'tableHeaderBackground',
        'tableHeaderFontSize',
        'tableHeaderFontWeight',
        'tableBodyRowHeight',
        'tableBodyRowBorder',
        'tableBodyCellBorder',
        'tableFooterBorder',
        'tableFooterCellBorder',
        'lHeight',
      ],
      列: [],
      高级: [
        'axis',
        'styler',
        'rowStyler',
        'footerFormatter',
        'rowsColumnsMerge',
        'rowsColumnsMergeClean',
        'groupFieldsFormatter',
        'groupFormatter',
        'groupFooterFormatter',
        'gridColumnsFooterFormatter',
      ],
    },
  },
  tableColumn: {
    size: SQUARE,
    options: [
      'title',
      'columnField',
      'align',
      'halign',
      'vAlign',
      'tableTextType',
      'tableBarcodeMode',
      'tableQRCodeLevel',
      'tableColumnHeight',
      'showCodeTitle',
      'paddingLeft',
      'paddingRight',
      'tableSummaryTitle',
      'tableSummaryText',
      'tableSummaryColspan',
      'tableSummary',
      'tableSummaryAlign',
      'tableSummaryNumFormat',
      'tableSummaryFormatter',
      'upperCase',
      'renderFormatter',
      'formatter2',
      'styler2',
      'stylerHeader',
    ],
  },
  hline: { size: { width: 90, height: 9, borderWidth: 0.75 }, tabs: LINE_TABS },
  vline: { size: { width: 9, height: 90 }, tabs: LINE_TABS },
  rect: { size: SQUARE, tabs: SHAPE_TABS },
  oval: { size: SQUARE, tabs: SHAPE_TABS },
  triangle: { size: SQUARE, tabs: SHAPE_TABS },
  rhombus: { size: SQUARE, tabs: SHAPE_TABS },
  star: { size: SQUARE, tabs: SHAPE_TABS },
  circle: { size: SQUARE, tabs: SHAPE_TABS },
  arc: { size: SQUARE, tabs: SHAPE_TABS },
  polygon: {
    size: { ...SQUARE, polygonSides: 5 },
    tabs: { ...SHAPE_TABS, 基础: ['polygonSides', ...SHAPE_TABS.基础] },
  },
  stamp: { size: SEAL, tabs: SEAL_TABS(['title', 'testData', 'coordinate', 'widthHeight', 'showInPage', 'fixed']) },
  composite: {
    size: SEAL,
    tabs: SEAL_TABS(['title', 'field', 'testData', 'coordinate', 'widthHeight', 'showInPage', 'fixed']),
  },
  html: {
    size: SQUARE,
    tabs: {
      基础: ['title', 'field', 'testData', 'coordinate', 'widthHeight', 'showInPage', 'unShowInPage', 'fixed'],
      样式: ['transform', 'zIndex'],
      高级: ['pageBreak', 'axis', 'formatter'],
    },
  },
  barcode: {
    tabs: {
      基础: [
        'title',
        'field',
        'testData',
        'barcodeType',
        'barWidth',
        'barAutoWidth',
        'coordinate',
        'widthHeight',
        'hideTitle',
        'fixed',
      ],
      样式: [
        'fontFamily',
        'fontSize',
        'fontWeight',
        'letterSpacing',
        'color',
        'barColor',
        'backgroundColor',
        'textAlign',
        'textContentVerticalAlign',
        'lineHeight',
        'transform',
        'zIndex',
      ],
      高级: ['pageBreak', 'showInPage', 'unShowInPage', 'axis', 'formatter', 'styler'],
    },
  },
  qrcode: {
    size: { width: 100, height: 120 },
    tabs: {
      基础: ['title', 'field', 'testData', 'qrcodeType', 'qrcodeLevel', 'coordinate', 'widthHeight', 'hideTitle', 'fixed'],
      样式: [
        'fontFamily',
        'fontSize',
        'lineHeight',
        'fontWeight',
        'letterSpacing',
        'color',
        'barColor',
        'backgroundColor',
        'textDecoration',
        'textAlign',
        'transform',
        'zIndex',
      ],
      高级: ['pageBreak', 'showInPage', 'unShowInPage', 'axis', 'formatter', 'styler'],
    },
  },
}

const shown = (names: string[]) => names.map((name) => ({ name, hidden: false }))

export function libraryEntry({ size, tabs, options }: ElementSetup) {
  const entry: Record<string, unknown> = { default: { ...size } }
  if (tabs) {
    entry.tabs = Object.entries(tabs).map(([name, names]) => ({ name, options: shown(names) }))
    entry.supportOptions = shown(Object.values(tabs).flat())
  } else {
    entry.supportOptions = shown(options ?? [])
  }
  return entry
}

/** The configuration as the print library reads it from the page's `HIPRINT_CONFIG`. */
export function hiprintConfig(optionItems: unknown[] = []) {
  return {
    movingDistance: 1.5,
    paperHeightTrim: 1,
    showPosition: true,
    positionLineMode: false,
    positionUnit: true,
    showSizeBox: true,
    adsorbMin: 3,
    showAdsorbLine: true,
    adsorbLineMin: 6,
    paperNumberContinue: true,
    optionItems,
    ...Object.fromEntries(Object.entries(ELEMENT_SETUPS).map(([type, setup]) => [type, libraryEntry(setup)])),
  }
}
