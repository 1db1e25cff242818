// Steps of the template designer in the browser, shared by its end-to-end
// test and the print benchmark.
import { signedInPage } from './printing.mjs';

export const TEMPLATES_PAGE = '#/extends/printTpl/templates';

/** The designer's full-screen dialog and its design frame. */
export const designerOf = (page) => ({
  dialog: page.locator('.pv-designer-modal'),
  frame: page.frameLocator('.design-frame'),
});

/** Opens the designer on the built-in A4 layout from 新增模板 of the template page. */
export async function designNewA4(page) {
  await page.getByRole('button', { name: '新增模板' }).hover();
  await page
    .locator('.arco-dropdown-option')
    .filter({ hasText: /^A4\(标准\) - / })
    .click();
  return designerOf(page);
}

/** A template whose one A4 page holds `count` text elements in a grid. */
export function templateWithElements(name, count) {
  const printElements = Array.from({ length: count }, (_, i) => ({
    options: {
      left: 10 + (i % 5) * 110,
      top: 10 + Math.floor(i / 5) * 20,
      width: 100,
      height: 16,
      title: `字段${i + 1}`,
      field: `ordersDetail.f${i}`,
    },
    printElementType: { title: '文本', type: 'text' },
  }));
  return {
    name,
    type: 'standard',
    size_type: 'A4',
    orders_type: ['sales'],
    state: 1,
    remark: '',
    options: { enable: false, views: [], data: {} },
    data: { panels: [{ index: 0, name: 1, height: 297, width: 210, paperHeader: 0, paperFooter: 841.5, printElements }] },
  };
}

/**
 * Stores a template of `count` elements as the administrator (`call`), opens
 * it in the designer from the template page and waits until the design frame
 * shows every element. The page loads the design frame ahead, as it does for
 * a user looking at the list; the time counts from the click on the
 * template's name to the last element shown. Answers the page and that time.
 */
let opened = 0;

export async function openDesignerWith(env, call, count) {
  const name = `设计${count}-${++opened}`;
  await call('system/printer/saveTemplate', { id: '', data: templateWithElements(name, count) });
  const page = await signedInPage(env, TEMPLATES_PAGE);
  const link = page.locator('.arco-table-tr').filter({ hasText: name }).getByText(name, { exact: true });
  await link.waitFor();
  const { frame } = designerOf(page);
  await frame.locator('.pv-designer').waitFor({ state: 'attached' });
  const started = Date.now();
  await link.click();
  await frame
    .locator('#hiprint-printTemplate .hiprint-printElement')
    .nth(count - 1)
    .waitFor();
  return { page, ms: Date.now() - started };
}
