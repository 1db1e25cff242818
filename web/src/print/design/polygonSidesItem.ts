/** The designer's field for a polygon's number of sides, an option the print library does not know. */
export function polygonSidesItem($: any) {
  return class PolygonSidesOptionItem {
    readonly name = 'polygonSides'
    target: any

    createTarget() {
      this.target = $(`<div class="hiprint-option-item">
<div class="hiprint-option-item-label">边数</div>
<div class="hiprint-option-item-field"><input type="number" min="3" max="12" step="1" class="auto-submit"/></div></div>`)
      return this.target
    }

    getValue() {
      const text = this.target.find('input').val()
      return text ? parseInt(String(text), 10) : undefined
    }

    setValue(value: unknown) {
      this.target.find('input').val(value ?? '')
    }

    destroy() {
      this.target.remove()
    }
  }
}
