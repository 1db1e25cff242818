import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, it } from 'node:test';
import { signedInPage } from './printing.mjs';
import { administratorCalls, searched, seedWater, useSeededSuite } from './trading.mjs';

const HOSTILE_NAME = '<img src=x onerror="window.__pwned=1">';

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

describe('print preview', () => {
  const { env } = useSeededSuite(seed);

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
});
