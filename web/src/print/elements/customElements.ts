/**
 * Element types of our own (shapes, the stamp, composites) for the print
 * library, which draws only its own types. Each is a rectangle element of
 * the library that keeps its own type and draws its own content, so both
 * the render and the design frame place, size, page and save it as usual.
 */
import { ELEMENT_SETUPS, libraryEntry } from '../design/hiprintConfig'
import { compositeOf, partText } from './composites'
import { SHAPE_TYPES, safeColor, shapeSvg, type ShapeType } from './shapeFigures'

type Draw = (box: any, options: Record<string, any>, element: any, data: unknown) => void

const STAMP_COLOR = '#ff0000cc'
const STAMP_BORDER_PT = 3

function drawStamp(box: any, options: Record<string, any>) {
  const color = safeColor(options.backgroundColor) ?? STAMP_COLOR
  const width = Number(options.borderWidth) > 0 ? Number(options.borderWidth) : STAMP_BORDER_PT
  box
    .css({
      boxSizing: 'border-box',
      border: `${width}pt solid ${color}`,
      borderRadius: '50%',
      color,
      display: 'flex',
      alignItems: 'center',
      justifyContent: 'center',
      textAlign: 'center',
      fontWeight: 700,
      padding: '8%',
    })
    .text(String(options.testData ?? ''))
}

function drawComposite($: any): Draw {
  return (box, options, element, data) => {
    const composite = compositeOf(options, element.printElementType?.title)
    box.empty()
    for (const part of composite?.parts ?? []) {
      const node = $('<div></div>').css({
        position: 'absolute',
        left: part.left + 'pt',
        top: part.top + 'pt',
        width: part.width + 'pt',
        height: part.height + 'pt',
        overflow: 'hidden',
        fontSize: part.fontSize ? part.fontSize + 'pt' : '',
        fontWeight: part.fontWeight ?? '',
      })
      node.addClass('pv-composite__' + part.type)
      if (part.type === 'text') node.text(partText(part, data))
      box.append(node)
    }
  }
}

function drawings($: any): Record<string, Draw> {
  const shapes = Object.fromEntries(
    SHAPE_TYPES.map((type): [string, Draw] => [type, (box, options) => box.html(shapeSvg(type as ShapeType, options))]),
  )
  return { ...shapes, stamp: drawStamp, composite: drawComposite($) }
}

// Shapes and the stamp draw their own outline: the element box itself shows none.
const OWN_OUTLINE = new Set<string>([...SHAPE_TYPES, 'stamp'])

let registered = false

export function registerCustomElements(hiprint: any, $: any) {
  if (registered) return
  registered = true
  const draw = drawings($)
  const probe = new hiprint.PrintElementTypeGroup('', [{ type: 'rect', title: '' }]).printElementTypes[0]
  const typePrototype = Object.getPrototypeOf(probe)
  const create = typePrototype.createPrintElement

  typePrototype.createPrintElement = function (options: Record<string, any>) {
    const type: string = this.type
    if (!Object.hasOwn(draw, type)) return create.call(this, options)
    const element = create.call(Object.create(this, { type: { value: 'rect' } }), options)
    const rectPrototype = Object.getPrototypeOf(element)
    element.printElementType = this
    const setup = libraryEntry(ELEMENT_SETUPS[type] ?? {})
    const size = ELEMENT_SETUPS[type]?.size
    if (size?.width && !options?.width) element.options.setWidth(size.width)
    if (size?.height && !options?.height) element.options.setHeight(size.height)
    element.getConfigOptions = () => setup
    element.createTarget = () =>
      $(`<div class="hiprint-printElement hiprint-printElement-${type}" style="position: absolute;"></div>`)
    element.css = function (target: any, data: unknown) {
      rectPrototype.css.call(this, target, data)
      if (OWN_OUTLINE.has(type)) target.css({ border: 'none', background: 'transparent' })
      let box = target.children('.pv-element')
      if (!box.length) box = $('<div class="pv-element"></div>').prependTo(target)
      box.css({ position: 'absolute', inset: 0, overflow: 'visible' })
      draw[type](box, this.options.getPrintElementOptionEntity(), this, data)
    }
    return element
  }
}
