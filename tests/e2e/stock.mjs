// Steps and records the stock screens' browser tests share: traced goods,
// the default warehouse, the stock editor's warehouse picker and trace dialogs.
import { bottleAndBoxGoods } from '../support/goods-records.mjs';

/** 鲜奶 traced by batch, sold by 瓶 and by 箱 of 12; 手机 traced by serial number, by 台. */
export async function seedTracedGoods(call) {
  await call('system/setting/saveSettingData', { name: 'goods', data: { enableSerialNo: true } });
  const milk = await call('goods/index/saveGoods', {
    goodsId: '',
    version: 'v2',
    data: { ...bottleAndBoxGoods('鲜奶', { price: 300, bid_price: 150 }, { price: 3600, bid_price: 1800 }), trace_type: 2 },
  });
  const phone = await call('goods/index/saveGoods', {
    goodsId: '',
    version: 'v2',
    data: {
      name: '手机',
      unit: '台',
      unit_list: [{ unit: '台', scale: 1 }],
      sku_datas: [{ unit: '台', name: '', skus: [], price: 199900, bid_price: 150000 }],
      trace_type: 1,
    },
  });
  return { milk, phone };
}

/** The id of the warehouse named `name` (the default one unless named). */
export async function warehouseId(call, name = '默认仓库') {
  const rows = await call('stock/warehouse/list', { pageNo: 1, pageSize: 100 });
  return (Array.isArray(rows) ? rows : rows.data).find((row) => row.name === name)._id;
}

/** Chooses `name` in the form's warehouse picker. */
export async function chooseWarehouse(page, name = '默认仓库') {
  await page.getByPlaceholder('请选择仓库').first().click();
  await page.locator('.arco-select-option').filter({ hasText: name }).first().click();
}

/** The stock editor's line at `index`. */
export const entryLine = (page, index) => page.locator('.pv-orders-goods-table tbody tr').nth(index);

/** The cell under the column titled `title` of the editor's line at `index`. */
export async function lineCell(page, index, title) {
  const titles = await page.locator('.pv-orders-goods-table thead th').allTextContents();
  return entryLine(page, index)
    .locator('td')
    .nth(titles.findIndex((text) => text.trim() === title));
}

/** Opens the trace dialog of the line at `index` through its trace column; answers the dialog titled `title`. */
export async function openTraceDialog(page, index, title) {
  await entryLine(page, index).locator('td').last().locator('.arco-link').click();
  const dialog = page.locator('.arco-modal').filter({ hasText: title });
  await dialog.waitFor();
  return dialog;
}
