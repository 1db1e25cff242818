import { afterEach, describe, expect, it } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import { clickButton } from '@/test/dom'
import type { ChartRow } from './chartOfAccounts'
import SubjectModal from './SubjectModal.vue'

/** Ticks the check box on the row of the given code. */
async function tickRow(code: number) {
  const row = [...document.querySelectorAll('tbody tr')].find((tr) =>
    [...tr.querySelectorAll('td')].some((td) => td.textContent?.trim() === String(code)),
  )
  row!.querySelector<HTMLInputElement>('.arco-checkbox input')!.click()
  await flushPromises()
}

let wrapper: VueWrapper<InstanceType<typeof SubjectModal>>

afterEach(() => {
  wrapper.unmount()
  document.body.innerHTML = ''
})

describe('the subject import dialog', () => {
  it.each([
    { ticked: [6601], sent: 14 },
    { ticked: [6301, 660101, 660102], sent: 3 },
  ])('ticking $ticked hands back $sent rows, a parent only when all its rows are ticked', async ({ ticked, sent }) => {
    wrapper = mount(SubjectModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
    wrapper.vm.show([6301, 6601])
    await flushPromises()
    for (const code of ticked) await tickRow(code)
    await clickButton('确定')
    const [rows] = wrapper.emitted('save-success')![0] as [ChartRow[]]
    expect(rows).toHaveLength(sent)
    if (ticked.includes(6601)) expect(rows.map((row) => row.code)).toContain(6601)
    else expect(rows.map((row) => row.code)).not.toContain(6601)
  })
})
