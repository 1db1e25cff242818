import { flushPromises } from '@vue/test-utils'

/** Helpers that drive rendered Arco forms and dialogs as a user would. */
export function byPlaceholder(placeholder: string): HTMLInputElement {
  const field = document.querySelector<HTMLInputElement>(
    `input[placeholder="${placeholder}"], textarea[placeholder="${placeholder}"]`,
  )
  if (!field) throw new Error('no field ' + placeholder)
  return field
}

export async function typeInto(placeholder: string, value: string): Promise<void> {
  const field = byPlaceholder(placeholder)
  field.value = value
  field.dispatchEvent(new Event('input'))
  await flushPromises()
}

function byText<T extends HTMLElement>(selector: string, text: string): T {
  const found = [...document.querySelectorAll<T>(selector)].find((el) => el.textContent?.trim() === text)
  if (!found) throw new Error(`no ${selector} "${text}"`)
  return found
}

export async function clickButton(text: string): Promise<void> {
  byText('button', text).click()
  await flushPromises()
}

/** The check box labelled `text`. */
export function checkbox(text: string): HTMLInputElement {
  return byText<HTMLElement>('.arco-checkbox', text).querySelector('input')!
}

export async function tick(text: string): Promise<void> {
  checkbox(text).click()
  await flushPromises()
}

export const isChecked = (text: string): boolean => checkbox(text).checked
export const isDisabled = (text: string): boolean => checkbox(text).disabled
