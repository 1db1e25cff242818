import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { signedInPage } from './printing.mjs';
import { administratorCalls, confirmDialog, seedWater, useSeededSuite } from './trading.mjs';

/** An approved document of `area` ("sales/orders", "sales/refund") for the customer, worth `cents`. */
async function approvedDocument(call, area, store, water, cents) {
  const count = cents / 200;
  const ordersId = await call(`${area}/saveOrders`, {
    ordersId: '',
    data: {
      store_id: store,
      orders_date: Date.now(),
      orders_no: '',
      orders_goods: [
        { goods_id: water, goods_name: '矿泉水', goods_unit: '瓶', goods_cnt: count, goods_price: 200, total_money: cents },
      ],
      orders_total_money: cents,
    },
  });
  await call(`${area}/approvedOrders`, { ordersId });
  return ordersId;
}

async function seed(env) {
  const call = await administratorCalls(env);
  const { water } = await seedWater(call);
  const customer = (name) => call('store/index/saveStore', { storeId: '', data: { name } });
  const balances = async () => {
    const rows = await call('finance/account/listAccount', { pageNo: 1, pageSize: 1000, showBalance: true });
    return Object.fromEntries((rows.data ?? rows).map((row) => [row.code, Number(row.balance)]));
  };
  return { call, water, customer, balances };
}

const dialogOf = (page, title) => page.locator('.arco-modal').filter({ hasText: title });

/** Types `value` into the number box and leaves it, as a user does. */
async function typeAmount(locator, value) {
  await locator.click();
  await locator.fill(String(value));
  await locator.blur();
}

describe('settlement and funds in Chromium', () => {
  const { env, seeded } = useSeededSuite(seed);

  it('settles an order of 100 by 80 with a discount of 20, moves the account on approval, and a void puts both back', async () => {
    const store = await seeded.customer('收款客户');
    const ordersId = await approvedDocument(seeded.call, 'sales/orders', store, seeded.water, 10000);
    const before = await seeded.balances();

    const page = await signedInPage(
      env,
      `#/finance/receipt/create?bizId=${store}&bizType=1&settleType=10&ordersId=${ordersId}&ordersType=sales`,
    );
    await page.locator('.unsettle-orders-table').getByText('100.00').first().waitFor();
    await typeAmount(page.getByPlaceholder('实收金额'), 80);
    await page.getByRole('button', { name: '清除优惠' }).waitFor();
    await page.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
    await page.waitForURL(/finance\/receipt\/detail\//);
    await page.locator('.arco-table').getByText('已结清').waitFor();

    const order = await seeded.call('sales/orders/getOrders', { ordersId });
    assert.equal(order.settle_state, 9);
    assert.equal(Number(order.unsettle_money), 0);
    assert.deepEqual(await seeded.balances(), before, 'the account waits for approval');

    await page.getByRole('button', { name: '审核通过' }).click();
    await page.getByText('已审核').first().waitFor();
    assert.equal((await seeded.balances())['10'], before['10'] + 8000);

    await page.getByRole('button', { name: '作废' }).click();
    await confirmDialog(page, '您确定要作废该单据吗?');
    await page.getByText('单据已作废').waitFor();
    const restored = await seeded.call('sales/orders/getOrders', { ordersId });
    assert.equal(restored.settle_state, 0);
    assert.equal(Number(restored.unsettle_money), 10000);
    assert.deepEqual(await seeded.balances(), before);
  });

  it('applies an approved advance of 500 to an order of 300 without touching the account again', async () => {
    const store = await seeded.customer('预收客户');
    const ordersId = await approvedDocument(seeded.call, 'sales/orders', store, seeded.water, 30000);

    const page = await signedInPage(env, `#/finance/receipt/create?bizId=${store}&bizType=1&settleType=30`);
    await page.getByText('预收款').first().waitFor();
    await typeAmount(page.getByPlaceholder('实收金额'), 500);
    await page.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
    await page.waitForURL(/finance\/receipt\/detail\//);
    await page.getByRole('button', { name: '审核通过' }).click();
    await page.getByText('待核销').first().waitFor();
    const approved = await seeded.balances();

    await page.getByRole('button', { name: '自动核销' }).click();
    await page.getByText('核销完成').waitFor();
    await page.getByText('剩余金额:').waitFor();
    const lines = await page.locator('.detail-line').allTextContents();
    assert.ok(
      lines.some((line) => line.replace(/\s/g, '') === '核销金额:300.00'),
      lines.join('|'),
    );
    assert.ok(
      lines.some((line) => line.replace(/\s/g, '') === '剩余金额:200.00'),
      lines.join('|'),
    );
    assert.deepEqual(await seeded.balances(), approved);
    assert.equal((await seeded.call('sales/orders/getOrders', { ordersId })).settle_state, 9);
  });

  it('charges a return of 30 off against an order of 100, and the report shows 70.00 open', async () => {
    const store = await seeded.customer('核销客户');
    await approvedDocument(seeded.call, 'sales/orders', store, seeded.water, 10000);
    await approvedDocument(seeded.call, 'sales/refund', store, seeded.water, 3000);

    const page = await signedInPage(env, '#/finance/chargeoff/create');
    await page.getByPlaceholder('请选择客户').click();
    await page.locator('.arco-select-option').filter({ hasText: '核销客户' }).click();
    for (const side of [0, 1]) {
      await page.getByRole('button', { name: '添加', exact: true }).nth(side).click();
      const picker = dialogOf(page, '选择待结算订单');
      await picker.locator('.arco-table-body tbody .arco-checkbox').first().click();
      await picker.getByRole('button', { name: '确定' }).click();
      await picker.waitFor({ state: 'hidden' });
    }
    await page.getByText('已修正结算对冲金额').waitFor();
    await page.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
    await page.waitForURL(/finance\/chargeoff\/detail\//);

    const report = await signedInPage(env, '#/finance/report/settleReport');
    await report.getByPlaceholder('输入关键词查询').fill('核销客户');
    await report.getByRole('button', { name: '查询' }).click();
    await report.locator('.arco-table-tr').filter({ hasText: '核销客户' }).locator('b').getByText('70.00').waitFor();
  });

  it('books an expense with an untouched row on approval, and a transfer with its fee, approved then voided', async () => {
    await seeded.call('finance/subject/saveSubject', {
      id: '',
      data: { name: '运杂费', code: '6699', direction: 'debit', child: true, state: 1, type: 'incomepay' },
    });
    const before = await seeded.balances();

    const page = await signedInPage(env, '#/finance/dailyIncpay/create?type=expense');
    await page.getByPlaceholder('请选择账目类型').click();
    await page.locator('.arco-cascader-option').filter({ hasText: '运杂费' }).click();
    await page.getByPlaceholder('填写名称(必填)').waitFor();
    await page.getByRole('button', { name: '新增项' }).click();
    await page.getByRole('button', { name: '新增项' }).click();
    const names = page.getByPlaceholder('填写名称(必填)');
    const amounts = page.getByPlaceholder('填写金额');
    await names.nth(0).fill('运费');
    await typeAmount(amounts.nth(0), 10);
    await names.nth(2).fill('装卸费');
    await typeAmount(amounts.nth(2), 5);
    await page.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
    await page.waitForURL(/finance\/dailyIncpay\/detail\//);
    await page.getByText('账目明细').waitFor();
    const voucherId = page.url().match(/detail\/([^?/]+)/)[1];
    const voucher = await seeded.call('finance/dailyacc/getOrders', { ordersId: voucherId });
    assert.equal(Number(voucher.actual_money), 1500);
    assert.deepEqual(
      voucher.subject_list.map((item) => Number(item.amount)),
      [1000, 0, 500],
    );
    assert.deepEqual(await seeded.balances(), before, 'the account waits for approval');
    await page.getByRole('button', { name: '审核通过' }).click();
    await page.getByText('已审核').first().waitFor();
    assert.equal((await seeded.balances())['10'], before['10'] - 1500);

    const transfers = await signedInPage(env, '#/finance/transfer/index');
    await transfers.getByRole('button', { name: '新增转账' }).click();
    const dialog = dialogOf(transfers, '账户转账');
    await dialog.locator('.arco-form-item').filter({ hasText: '转入账户' }).locator('.arco-select-view').click();
    await transfers.locator('.arco-select-option:visible').filter({ hasText: '支付宝' }).first().click();
    await dialog.getByPlaceholder('请填写转账金额').fill('1000');
    await dialog.getByPlaceholder('请填写转账手续费').fill('5');
    await dialog.getByText('转入账户支付').click();
    await dialog.getByRole('button', { name: '确定' }).click();
    await dialog.waitFor({ state: 'hidden' });
    const booked = await seeded.balances();

    await transfers.locator('.arco-link').filter({ hasText: '详细' }).first().click();
    await transfers.waitForURL(/finance\/transfer\/detail\//);
    await transfers.getByRole('button', { name: '审核通过' }).click();
    await transfers.getByText('已审核').first().waitFor();
    const approved = await seeded.balances();
    assert.equal(approved['10'], booked['10'] - 100000);
    assert.equal(approved['11'], booked['11'] + 100000 - 500);

    await transfers.getByRole('button', { name: '作废' }).click();
    await confirmDialog(transfers, '您确定要作废该单据吗?');
    await transfers.getByText('单据已作废').waitFor();
    assert.deepEqual(await seeded.balances(), booked);
  });
});
