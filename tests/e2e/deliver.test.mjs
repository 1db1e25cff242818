import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startLogistics } from '../fakes/logistics.mjs';
import { startPrintComponent } from '../fakes/print-component.mjs';
import { recordTraffic, signedInPage } from './printing.mjs';
import { administratorCalls, closed, confirmDialog, seedWater } from './trading.mjs';
import { useCloudAndBrowser } from './suite.mjs';

const TOKEN = 'e2e-cn-token-4711';
const APP_KEY = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8')).cainiao.appKey;

/** The logistics fake for the suite's cloud, with its key in a file. */
function useLogistics() {
  const logistics = { options: () => ({ logisticsUrl: logistics.fake.url, logisticsKeyFile: logistics.keyFile }) };
  before(async () => {
    const key = 'e2e-logistics-key';
    logistics.folder = await mkdtemp(path.join(tmpdir(), 'pelor-logistics-'));
    logistics.keyFile = path.join(logistics.folder, 'key');
    await writeFile(logistics.keyFile, key, { mode: 0o600 });
    logistics.fake = await startLogistics({ key });
  });
  after(async () => {
    await logistics.fake?.stop();
    if (logistics.folder) await rm(logistics.folder, { recursive: true, force: true });
  });
  return logistics;
}

// A red 4×3 PNG: one that can be seen, and whose size tells it was decoded.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAQAAAADCAIAAAA7ljmRAAAAEElEQVR42mO4YGAARww4OQAdlg5B5W/1ZQAAAABJRU5ErkJggg==',
  'base64',
);

const RECEIVER = {
  contact: '张三',
  mobile: '13900000000',
  telephone: '',
  regions: ['湖北省', '武汉市', '洪山区'],
  regioncode: '420111',
  address: '珞喻路100号',
};

/** A sender and a 韵达 template on the component's default printer; answers the template's id. */
async function seedExpressTemplate(call) {
  const sender = { contact: '王五', mobile: '', telephone: '027-12345678', regions: ['浙江省', '杭州市', '西湖区'] };
  const senderId = await call('deliver/address/saveAddress', {
    data: { ...sender, regioncode: '330106', address: '文三路1号', state: 1 },
    id: '',
  });
  const templates = await call('deliver/common/getWaybillTemplates', { cpCode: 'yunda' });
  const [waybill] = templates.data ?? templates;
  return call('deliver/template/saveTemplate', {
    data: { name: '韵达标准', cp_code: 'yunda', waybill, sender_id: senderId, printer_id: 'cainiao-default', state: 1 },
    id: '',
  });
}

/** An approved delivery document to `RECEIVER`; answers its id. */
async function seedApprovedDocument(call) {
  const ordersId = await call('deliver/orders/saveOrders', {
    data: { orders_date: Date.now(), rec_man: RECEIVER, goods_name: '箱子', weight: 0, volume: 0, remark: '' },
    id: '',
  });
  await call('deliver/orders/approvedOrders', { ordersId });
  return ordersId;
}

/** The print component's fake with one default printer, for the enclosing suite. */
function usePrintComponent() {
  const peers = {};
  before(async () => {
    peers.component = await startPrintComponent({ printers: [{ name: 'CN-200' }], defaultPrinter: 'CN-200' });
  });
  after(async () => peers.component?.stop());
  return peers;
}

/** The waybill dialog of a detail page: `run` prints with the 韵达 template (taking new numbers when `renew`). */
function waybillDialog(page) {
  const dialog = page.locator('.arco-modal').filter({ hasText: '打印列表' });
  const run = async (renew = false) => {
    await page.getByRole('button', { name: '打印快递单' }).click();
    await dialog.locator('.arco-form-item').filter({ hasText: '快递模板' }).locator('.arco-select-view').click();
    await page.locator('.arco-select-option').filter({ hasText: '韵达标准' }).click();
    if (renew) await dialog.getByText('重取新号').click();
    await dialog.getByRole('button', { name: '立即打印' }).click();
    await dialog.getByText('打印完成').waitFor();
  };
  return { dialog, run };
}

describe('the delivery settings', () => {
  const logistics = useLogistics();
  usePrintComponent();
  const env = useCloudAndBrowser({}, () => logistics.options());

  it('keep a saved token out of every answer, take waybills with it after an empty save, and bind one from the callback', async () => {
    const page = await signedInPage(env, '#/extends/applySet/deliver');
    const traffic = recordTraffic(page);
    const token = page.getByPlaceholder('请填写菜鸟平台授权Token');
    await token.fill(TOKEN);
    await page.getByRole('button', { name: '保存配置' }).click();
    await page.getByText('保存成功').waitFor();

    await page.reload();
    await token.waitFor();
    assert.equal(await token.inputValue(), '');
    await page.getByRole('button', { name: '保存配置' }).click();
    await page.getByText('保存成功').last().waitFor();
    assert.ok(!traffic.received.some((text) => String(text).includes(TOKEN)), 'no answer holds the token');

    const call = await administratorCalls(env);
    await seedExpressTemplate(call);
    const ordersId = await seedApprovedDocument(call);
    await page.goto(`${env.cloud.gatewayUrl}/#/deliver/detail/${ordersId}`);
    await waybillDialog(page).run();
    assert.deepEqual(
      logistics.fake.waybills.map((waybill) => waybill.token),
      [TOKEN],
    );

    const alerted = new Promise((resolve) =>
      page.once('dialog', async (dialog) => {
        resolve(dialog.message());
        await dialog.accept();
      }),
    );
    await page.goto(`${env.cloud.gatewayUrl}/?from=cainiaoAuth&appkey=${APP_KEY}&accessCode=AC9&ext=deliver`);
    assert.equal(await alerted, '菜鸟应用授权成功，关闭提示后，请刷新页面');
    assert.deepEqual(
      logistics.fake.calls.filter((call) => call.operation === 'token').map((call) => call.body.accessCode),
      ['AC9'],
    );
  });
});

describe('waybills of a delivery document', () => {
  const logistics = useLogistics();
  const peers = usePrintComponent();
  const env = useCloudAndBrowser({}, () => logistics.options());

  it('print once, reprint nothing, take a new number beside the old one, drop both, and keep the page when a void is cancelled', async () => {
    const call = await administratorCalls(env);
    await call('extends/market/updateApplyAppSet', { appId: 'deliver', data: { useMode: 'cainiao', cnToken: TOKEN } });
    await seedExpressTemplate(call);
    const ordersId = await call('deliver/orders/saveOrders', {
      data: { orders_date: Date.now(), rec_man: RECEIVER, goods_name: '箱子', weight: 0, volume: 0, remark: '' },
      id: '',
    });
    const page = await signedInPage(env, `#/deliver/detail/${ordersId}`);
    await page.getByRole('button', { name: '审核通过' }).click();
    await page.getByText('已审核通过').waitFor();
    const { dialog, run: printRun } = waybillDialog(page);
    await printRun();
    await dialog.getByRole('button', { name: '立即打印' }).click();
    await page.getByText('打印已全部完成，没有待打印的订单').waitFor();
    assert.deepEqual(
      logistics.fake.waybills.map((waybill) => waybill.waybillCode),
      ['YUNDA00000001'],
    );
    assert.equal(peers.component.commands.filter((command) => command.cmd === 'print').length, 1);
    await dialog.getByRole('button', { name: '取消' }).click();
    await closed(dialog);

    await printRun(true);
    await dialog.getByText('韵达快递：YUNDA00000002').waitFor();
    assert.deepEqual(logistics.fake.cancelledCodes, [], '重取新号 cancels nothing');
    const prints = peers.component.commands.filter((command) => command.cmd === 'print');
    assert.equal(prints.length, 2);
    assert.ok(!JSON.stringify(prints[1]).includes('YUNDA00000001'), 'a 重取新号 run prints only the new waybill');
    await dialog.getByRole('button', { name: '取消' }).click();
    await closed(dialog);

    // An edit carries only the form's fields: the waybills stay.
    await page.getByRole('button', { name: '编辑' }).click();
    const edit = page.locator('.arco-modal').filter({ hasText: '编辑发货单信息' });
    await edit.getByPlaceholder('填写备注信息').fill('改过的备注');
    await edit.getByRole('button', { name: '确定' }).click();
    await closed(edit);
    await page.locator('.arco-descriptions-item-value').getByText('改过的备注').waitFor();
    const waybill = page.getByRole('button', { name: '韵达快递：YUNDA00000002' });
    await waybill.waitFor();
    await waybill.click();
    await page.locator('.arco-dropdown-option').filter({ hasText: '删除面单' }).click();
    await waybill.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: '韵达快递：YUNDA00000001' }).waitFor();
    await page.getByText('清除', { exact: true }).click();
    await confirmDialog(page, '确定清除所有快递信息吗?');
    await page.getByText('暂无运单数据').waitFor();
    assert.deepEqual(logistics.fake.cancelledCodes, ['YUNDA00000002', 'YUNDA00000001']);
    assert.deepEqual(logistics.fake.issuedCodes, ['YUNDA00000001', 'YUNDA00000002']);

    // 取消 keeps the page; a void closes it without asking for the deleted document again.
    const voidButton = page.getByRole('button', { name: '作废' });
    const asking = page.locator('.arco-modal').filter({ hasText: '您确定要作废该单据吗?' });
    await voidButton.click();
    await asking.getByRole('button', { name: '取消' }).click();
    await closed(asking);
    assert.match(page.url(), new RegExp(`/deliver/detail/${ordersId}`));
    const traffic = recordTraffic(page);
    await voidButton.click();
    await asking.getByRole('button', { name: '确定' }).click();
    await page.getByText('订单已删除').waitFor();
    await page.waitForURL((url) => !url.hash.includes('/deliver/detail/'));
    const asked = (action) => traffic.sent.some((body) => body.includes(action));
    assert.ok(
      asked('deliver/orders/deleteOrders') && !asked('deliver/orders/getOrders'),
      'the deleted document is not asked for',
    );
    assert.equal(await page.getByText('单据不存在').count(), 0);
  });
});

describe('express templates', () => {
  const logistics = useLogistics();
  const env = useCloudAndBrowser({}, () => logistics.options());

  it('are put together from a carrier, its waybill, a sender and the component', async () => {
    const call = await administratorCalls(env);
    await call('deliver/address/saveAddress', {
      data: {
        contact: '王五',
        mobile: '',
        telephone: '027-12345678',
        regions: ['浙江省', '杭州市', '西湖区'],
        regioncode: '330106',
        address: '文三路1号',
        state: 1,
      },
      id: '',
    });
    const page = await signedInPage(env, '#/deliver/template/index');
    await page.getByRole('button', { name: '新增模板' }).click();
    const dialog = page.locator('.arco-modal').filter({ hasText: '新增快递模板' });
    await dialog.locator('.arco-list-item').filter({ hasText: '韵达快递' }).click();
    const pick = async (field, option) => {
      await dialog.locator('.arco-form-item').filter({ hasText: field }).locator('.arco-select-view').first().click();
      await page.locator('.arco-select-option').filter({ hasText: option }).first().click();
    };
    await pick('面单类型', '韵达快递标准面单');
    await dialog.getByPlaceholder('请填写模板名称').fill('韵达标准');
    await pick('寄件地址', '王五');
    await pick('默认打印机', '菜鸟打印');
    await dialog.getByRole('button', { name: '确定' }).click();
    await closed(dialog);
    const row = page.locator('.gi-table tbody tr').filter({ hasText: '韵达标准' });
    await row.getByText('浙江省 杭州市 西湖区 文三路1号').waitFor();
  });
});

describe('addresses and documents entered by hand', () => {
  const env = useCloudAndBrowser();

  /** Fills the recognition box of `dialog` (the `index`th) with `text` and waits for the field it fills. */
  async function recognise(dialog, index, text, filled) {
    const box = dialog.getByPlaceholder('复制姓名电话地址等信息粘贴在这里，进行自动识别').nth(index);
    await box.fill(text);
    await box.press('Enter');
    await dialog.locator(`input[value="${filled}"]`).first().waitFor();
  }

  it('fill a sender address and a receiver from recognised text', async () => {
    const call = await administratorCalls(env);
    const page = await signedInPage(env, '#/deliver/address/index');
    await page.getByRole('button', { name: '新增寄件地址' }).click();
    const address = page.locator('.arco-modal').filter({ hasText: '智能解析' });
    await recognise(address, 0, '王五 027-12345678 浙江省杭州市西湖区文三路1号', '王五');
    await address.getByRole('button', { name: '确定' }).click();
    await closed(address);
    await page.locator('.gi-table').getByText('浙江省 杭州市 西湖区 文三路1号').waitFor();

    await page.goto(`${env.cloud.gatewayUrl}/#/deliver/index`);
    await page.getByRole('button', { name: '自定义发货单' }).click();
    const entry = page.locator('.arco-modal').filter({ hasText: '新增发货单信息' });
    await recognise(entry, 0, '张三 13900000000 湖北省武汉市洪山区珞喻路100号', '张三');
    await entry.getByPlaceholder('填写物品名称').fill('箱子');
    await entry.getByRole('button', { name: '确定' }).click();
    await closed(entry);
    await page.locator('.gi-table').getByText('张三').waitFor();

    const listed = await call('deliver/orders/listOrders', { pageNo: 1, pageSize: 20 });
    const [row] = listed.data ?? listed;
    assert.deepEqual(
      { regions: row.rec_man.regions, addressfull: row.rec_man.addressfull, goods: row.goods_name, state: row.state },
      {
        regions: ['湖北省', '武汉市', '洪山区'],
        addressfull: '湖北省 武汉市 洪山区 珞喻路100号',
        goods: '箱子',
        state: 0,
      },
    );
  });
});

describe('batch delivery from the sales list', () => {
  const env = useCloudAndBrowser();

  it('refuses an order without a contact until 修改 completes it, drops a removed one, then records both deliveries on their orders', async () => {
    const call = await administratorCalls(env);
    const { water } = await seedWater(call);
    const storeId = await call('store/index/saveStore', { storeId: '', data: { name: '华联超市' } });
    const order = async (store) => {
      const line = { goods_id: water, goods_name: '矿泉水', goods_unit: '瓶', goods_cnt: 2, goods_price: 200, total_money: 400 };
      const data = {
        store_id: storeId,
        store,
        orders_date: Date.now(),
        orders_no: '',
        orders_goods: [line],
        orders_total_money: 400,
      };
      const ordersId = await call('sales/orders/saveOrders', { ordersId: '', data });
      await call('sales/orders/approvedOrders', { ordersId });
      return { ordersId, number: (await call('sales/orders/getOrders', { ordersId })).orders_no };
    };
    const { number: complete } = await order({ name: '华联超市', ...RECEIVER, telephone: '13900000000' });
    const { ordersId: bareId, number: bare } = await order({ name: '华联超市' });
    const { number: dropped } = await order({ name: '华联超市', ...RECEIVER, contact: '李四', telephone: '13800000000' });

    const page = await signedInPage(env, '#/sales/orders/ordersList');
    for (const number of [complete, bare, dropped])
      await page.locator('tbody tr').filter({ hasText: number }).locator('.arco-checkbox').click();
    await page.getByRole('button', { name: '发货', exact: true }).click();
    const batch = page.locator('.arco-modal').filter({ hasText: '确认发货信息' });
    const card = (number) => batch.locator('.arco-card').filter({ hasText: number });
    await card(complete).getByText('湖北省 / 武汉市 / 洪山区').waitFor();
    await card(dropped).getByText('移除', { exact: true }).click();
    await page.locator('.arco-modal').filter({ hasText: '您确定要移除该订单吗?' }).getByRole('button', { name: '确定' }).click();
    await card(dropped).waitFor({ state: 'detached' });

    const bareCard = card(bare);
    await bareCard.getByText('联系人必填').waitFor();
    await batch.getByRole('button', { name: '确定' }).click();
    await page.getByText('请检查并完善发货信息，重新提交').waitFor();

    await bareCard.getByText('修改').click();
    const edit = page.locator('.arco-modal').filter({ hasText: '编辑发货信息' });
    const parser = edit.getByPlaceholder('复制姓名电话地址等信息粘贴在这里，进行自动识别');
    await parser.fill('王二 13700000000 湖北省武汉市洪山区珞喻路1号');
    await parser.press('Enter');
    await edit.locator('input[value="王二"]').waitFor();
    await edit.getByRole('button', { name: '确定' }).click();
    await closed(edit);
    await bareCard.getByText('王二').waitFor();
    assert.equal(await bareCard.getByText('必填').count(), 0);

    await batch.getByRole('button', { name: '确定' }).click();
    const printNow = page.locator('.arco-modal').filter({ hasText: '是否打印物流/快递单？' });
    await printNow.getByRole('button', { name: '确定' }).click();
    await page.waitForURL(/#\/deliver\/index\?ordersIds=/);
    await page.locator('.gi-table tbody tr').filter({ hasText: '王二' }).waitFor();
    await page.locator('.gi-table tbody tr').filter({ hasText: '张三' }).waitFor();
    assert.equal(await page.locator('.gi-table tbody tr').filter({ hasText: '李四' }).count(), 0);

    await page.goto(`${env.cloud.gatewayUrl}/#/sales/orders/ordersDetail/${bareId}`);
    await page.locator('.arco-tabs-tab').filter({ hasText: '发货记录' }).click();
    const delivered = await call('deliver/orders/listOrders', { pageNo: 1, pageSize: 20, ordersIds: [bareId] });
    const [{ orders_no: deliveryNo }] = delivered.data ?? delivered;
    const deliveryRow = page.locator('.arco-tabs-content tbody tr').filter({ hasText: deliveryNo });
    await deliveryRow.locator('.arco-link', { hasText: deliveryNo }).waitFor();
    await deliveryRow.getByText('0.5 / 0').waitFor();

    // An express record of the order, with a picture of the parcel.
    const expressCard = page.locator('.arco-card').filter({ has: page.locator('.arco-card-header', { hasText: '物流快递' }) });
    await expressCard.getByText('添加').click();
    const express = page.locator('.arco-modal').filter({ hasText: '添加物流快递单' });
    await express.locator('.arco-form-item').filter({ hasText: '快递公司' }).locator('.arco-select-view').click();
    await page.locator('.arco-select-option').filter({ hasText: '韵达快递' }).first().click();
    await express.locator('.arco-form-item').filter({ hasText: '快递单号' }).locator('input').fill('YD123456');
    await express.locator('input[type=file]').setInputFiles({ name: 'parcel.png', mimeType: 'image/png', buffer: PNG });
    await express.locator('.arco-upload-list-picture img').waitFor();
    await express.getByRole('button', { name: '确定' }).click();
    await closed(express);
    await expressCard.getByText('YD123456 -> 韵达快递').waitFor();
    const records = await call('deliver/orders/listOrders', { pageNo: 1, pageSize: 20, ordersIds: [bareId] });
    const record = (records.data ?? records).find((row) => row.express_no === 'YD123456');
    assert.equal(record.imgs.length, 1);

    // The hand-entry form carries no pictures: an edit through it keeps them.
    await page.goto(`${env.cloud.gatewayUrl}/#/deliver/detail/${record._id}`);
    await page.getByRole('button', { name: '编辑' }).click();
    const entry = page.locator('.arco-modal').filter({ hasText: '编辑发货单信息' });
    await entry.getByPlaceholder('填写备注信息').fill('包裹已拍照');
    await entry.getByRole('button', { name: '确定' }).click();
    await closed(entry);
    await page.locator('.arco-descriptions-item-value').getByText('包裹已拍照').waitFor();
    const picture = page.locator('.arco-descriptions-item-value .arco-image img');
    await picture.evaluate((img) => img.decode());
    assert.deepEqual(
      await picture.evaluate((img) => [img.naturalWidth, img.naturalHeight]),
      [4, 3],
      'the stored picture is shown',
    );
    assert.deepEqual((await call('deliver/orders/getOrders', { ordersId: record._id })).imgs, record.imgs);

    // A wrong express record is deleted from the order.
    await page.goto(`${env.cloud.gatewayUrl}/#/sales/orders/ordersDetail/${bareId}`);
    const wrongRecord = expressCard.locator('.arco-list-item').filter({ hasText: 'YD123456 -> 韵达快递' });
    await wrongRecord.getByText('删除').click();
    await confirmDialog(page, '确定删除该快递信息吗?');
    await wrongRecord.waitFor({ state: 'detached' });
    await expressCard.getByText('-> 未发快递').waitFor();
    const left = await call('deliver/orders/listOrders', { pageNo: 1, pageSize: 20, ordersIds: [bareId] });
    assert.deepEqual(
      (left.data ?? left).map((row) => row.express_no),
      [''],
    );
  });
});
