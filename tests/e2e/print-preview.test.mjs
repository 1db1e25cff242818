import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, it } from 'node:test';
import { signedInPage } from './printing.mjs';
import { dialogOf } from './records.mjs';
import { administratorCalls, searched, seedWater, useSeededSuite } from './trading.mjs';

const HOSTILE_NAME = '<img src=x onerror="window.__pwned=1">';
const SETTINGS_TEMPLATE = '带设置模板';

/** A company sales template printing its option value `footer`, which 设置 can change. */
const settingsTemplate = {
  name: SETTINGS_TEMPLATE,
  type: 'standard',
  size_type: 'a4',
  orders_type: ['sales'],
  state: 1,
  remark: '',
  options: { enable: true, views: [{ name: 'footer', label: '页脚文字', inputType: 'text' }], data: { footer: '谢谢惠顾' } },
  data: {
    panels: [
      {
        index: 0,
        name: 1,
        width: 210,
        height: 297,
        printElements: [
          {
            options: { left: 20, top: 20, width: 300, height: 20, title: '页脚', field: 'options.footer' },
            printElementType: { title: '文本', type: 'text' },
          },
        ],
      },
    ],
  },
};

async function seed(env) {
  const call = await administratorCalls(env);
  const store = await call('store/index/saveStore', { storeId: '', data: { name: HOSTILE_NAME } });
  const { water } = await seedWater(call);
  for (let i = 1; i <= 3; i++) {
    const line = {
      goods_id: water,
      goods_name: '矿泉水',
      goods_unit: '瓶',
      goods_cnt: i,
      goods_price: 200,
      total_money: i * 200,
    };
    await call('sales/orders/saveOrders', {
      ordersId: '',
      data: { store_id: store, orders_date: Date.now(), orders_no: '', orders_goods: [line], orders_total_money: i * 200 },
    });
  }
  await call('system/printer/saveTemplate', { id: '', data: settingsTemplate });
  await call('system/printer/saveTemplate', { id: '', data: shapesTemplate });
  return { call };
}

/** The PDF's page count and the distinct page sizes, in points. */
function pdfPages(bytes) {
  const text = bytes.toString('latin1');
  const sizes = new Set(
    [...text.matchAll(/\/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]/g)].map((m) => `${(+m[1]).toFixed(2)}x${(+m[2]).toFixed(2)}`),
  );
  return { pages: [...text.matchAll(/\/Type \/Page\b/g)].length, sizes: [...sizes] };
}

/** The files that choosing `option` under 导出 downloads, once `count` have come. */
async function exported(page, option, count) {
  const downloads = [];
  const collect = (download) => downloads.push(download);
  page.on('download', collect);
  await page.locator('.pv-hi-print__title').getByRole('button', { name: '导出' }).click();
  await page.locator('.arco-dropdown-option').getByText(option, { exact: true }).click();
  while (downloads.length < count) await page.waitForEvent('download');
  page.off('download', collect);
  return Promise.all(
    downloads.map(async (download) => ({ name: download.suggestedFilename(), bytes: await readFile(await download.path()) })),
  );
}

const OLD_TRIANGLE = `function(){return '<svg viewBox="0 0 100 100"><polygon points="50,2 98,98 2,98"/></svg>'}`;
const placed = (type, title, options) => ({
  options: { left: 20, top: 20, width: 90, height: 90, ...options },
  printElementType: { title, type },
});

/** Shapes, a stamp and a composite as the designer saves them, and a shape saved as an html drawing before. */
const shapesTemplate = {
  ...settingsTemplate,
  name: '图形模板',
  options: { enable: false, views: [], data: {} },
  data: {
    panels: [
      {
        ...settingsTemplate.data.panels[0],
        printElements: [
          placed('polygon', '多边形', { polygonSides: 6, borderColor: '#ff0000' }),
          placed('stamp', '专用章', { top: 120, width: 120, height: 120, testData: '北京XXXXX有限公司' }),
          placed('composite', '标签+值', {
            top: 260,
            width: 200,
            height: 100,
            field: 'company',
            composite: 'compositeLabelValue',
          }),
          placed('html', '三角形', { top: 380, formatter: OLD_TRIANGLE }),
        ],
      },
    ],
  },
};

const previewOf = (page) => page.locator('.arco-modal').filter({ hasText: '打印预览' });

/** Opens the preview for the first order of the list. */
async function previewFirstOrder(page) {
  await searched(page, 'sales/orders/listOrders');
  await page.locator('.gi-table tbody .arco-table-tr').first().locator('.arco-checkbox').click();
  await page.getByTestId('print-orders').click();
  return previewOf(page);
}

const chosenTemplate = (page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem('printer') ?? '{}').useTemplates?.sales?.name);

describe('print preview', () => {
  const { env, seeded } = useSeededSuite(seed);

  it('prints three orders with the customer text as text and exports 241x140 PDFs whole and one per order', async () => {
    const page = await signedInPage(env, '#/sales/orders/ordersList');
    await searched(page, 'sales/orders/listOrders');
    for (const row of await page.locator('.gi-table tbody .arco-table-tr').all()) await row.locator('.arco-checkbox').click();
    await page.getByTestId('print-orders').click();
    const dialog = page.locator('.arco-modal').filter({ hasText: '打印预览' });
    await dialog.getByTestId('general-templates').getByText('241x140mm').click();
    const frame = page.frameLocator('.print-frame');
    await frame.locator('.hiprint-printPanel').nth(2).waitFor();
    assert.equal(await frame.locator('.hiprint-printPanel').count(), 3);
    assert.match(await frame.locator('.hiprint-printPanel').first().innerText(), /<img src=x onerror="window.__pwned=1">/);
    assert.equal(await frame.locator('.hiprint-printPanel img[src=x]').count(), 0);
    assert.equal(await page.evaluate(() => window.__pwned), undefined);

    const [whole] = await exported(page, '导出PDF文档', 1);
    assert.match(whole.name, /^\d+\.pdf$/);
    assert.deepEqual(pdfPages(whole.bytes), { pages: 3, sizes: ['683.15x396.85'] });

    const separate = await exported(page, '导出PDF文档(3张)', 3);
    assert.deepEqual(
      separate.map((file) => file.name.replace(/^\d+/, 'T')),
      ['T-1.pdf', 'T-2.pdf', 'T-3.pdf'],
    );
    for (const file of separate) assert.deepEqual(pdfPages(file.bytes), { pages: 1, sizes: ['683.15x396.85'] });
  });

  it("changes a company template's values in 设置 and prints with them", async () => {
    const page = await signedInPage(env, '#/sales/orders/ordersList');
    const dialog = await previewFirstOrder(page);
    const entry = dialog.getByTestId('company-templates').locator('li').filter({ hasText: SETTINGS_TEMPLATE });
    await entry.click();
    const printed = page.frameLocator('.print-frame').locator('.hiprint-printPanel');
    await printed.getByText('谢谢惠顾').waitFor();

    await entry.getByRole('button', { name: '设置' }).click();
    const settings = dialogOf(page, '模板设置');
    const field = settings.locator('.arco-form-item').filter({ hasText: '页脚文字' }).locator('input');
    assert.equal(await field.inputValue(), '谢谢惠顾');
    await field.fill('欢迎再来');
    await settings.locator('.arco-modal-footer').getByRole('button', { name: '确定' }).click();
    await printed.getByText('欢迎再来').waitFor();
    const stored = (await seeded.call('system/printer/listTemplate', { from: 'custom' })).find(
      (template) => template.name === SETTINGS_TEMPLATE,
    );
    assert.deepEqual(stored.options.data, { footer: '欢迎再来' });
    assert.equal(stored.options.views[0].name, 'footer');
  });

  it('keeps the chosen company template without a warning when the page reloads during its preview', async () => {
    const page = await signedInPage(env, '#/sales/orders/ordersList');
    const dialog = await previewFirstOrder(page);
    await dialog.getByTestId('company-templates').getByText(SETTINGS_TEMPLATE).click();
    await page.frameLocator('.print-frame').locator('.hiprint-printPanel').first().waitFor();
    assert.equal(await chosenTemplate(page), SETTINGS_TEMPLATE);

    // The next preview's frame never gets its script: its render is under way when the page reloads.
    await page.reload();
    await page.route('**/print-frame/print-frame.js', () => undefined);
    await previewFirstOrder(page);
    await page.waitForFunction(() => localStorage.getItem('printRendering') !== null);
    await page.reload();
    await searched(page, 'sales/orders/listOrders');
    assert.equal(await page.getByText('渲染时页面停止响应').count(), 0);
    assert.equal(await page.evaluate(() => localStorage.getItem('printRendering')), null);
    assert.equal(await chosenTemplate(page), SETTINGS_TEMPLATE);
    await page.unrouteAll({ behavior: 'ignoreErrors' });
  });

  it('prints our shapes, the stamp and composites, and shapes saved as html drawings', async () => {
    const page = await signedInPage(env, '#/sales/orders/ordersList');
    const dialog = await previewFirstOrder(page);
    await dialog.getByTestId('company-templates').getByText('图形模板').click();
    const printed = page.frameLocator('.print-frame').locator('.hiprint-printPanel').first();
    await printed.locator('.hiprint-printElement-polygon').waitFor();
    const points = await printed.locator('.hiprint-printElement-polygon polygon').getAttribute('points');
    assert.equal(points.split(' ').length, 6);
    assert.equal(await printed.locator('.hiprint-printElement-polygon polygon').getAttribute('stroke'), '#ff0000');
    assert.equal(await printed.locator('.hiprint-printElement-stamp').innerText(), '北京XXXXX有限公司');
    assert.deepEqual(await printed.locator('.hiprint-printElement-composite .pv-composite__text').allInnerTexts(), [
      '我的企业',
      '',
    ]);
    assert.equal(await printed.locator('.hiprint-printElement-html polygon').count(), 1);
  });
});
