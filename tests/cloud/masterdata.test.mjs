// The master-data actions through the genuine client library: one entity of
// each area, as the list screens and caches send them.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { createClient } from '../support/cloud-client.mjs';
import { startCloud } from '../support/local-cloud.mjs';

let cloud;
let client;

before(async () => {
  cloud = await startCloud();
  client = await createClient(cloud.gatewayUrl);
  await client.signIn({ username: cloud.admin.username, password: cloud.admin.password });
});
after(async () => {
  await cloud?.stop();
});

async function succeed(path, data) {
  const answer = await client.action(path, data);
  assert.equal(answer.code, 0, `${path}: ${answer.message}`);
  return answer.data;
}

test('entries of every area are saved, listed with keyword and paging, and deleted', async () => {
  const areas = [
    {
      save: 'goods/brand/saveBrand',
      list: 'goods/brand/listBrand',
      remove: 'goods/brand/deleteBrand',
      idField: 'id',
      data: { name: '品牌甲', sort: 0, state: 1, remark: '' },
    },
    {
      save: 'system/category/saveCategory',
      list: 'system/category/listCategory',
      remove: 'system/category/deleteCategory',
      idField: 'id',
      data: { name: '批发客户', type: 'store', pid: '', sort: 0, state: 1, remark: '' },
      filters: { type: 'store' },
    },
    {
      save: 'organization/role/save',
      list: 'organization/role/list',
      remove: 'organization/role/delete',
      idField: 'id',
      deleteField: 'ids',
      data: { name: '店员', code: '', state: 1, remark: '', permissions: ['goods-query'] },
    },
    {
      save: 'system/dict/saveDict',
      list: 'system/dict/listDict',
      remove: 'system/dict/deleteDict',
      idField: 'id',
      data: { name: '颜色', code: 'color', state: 1, remark: '' },
    },
    {
      save: 'stock/warehouse/save',
      list: 'stock/warehouse/list',
      remove: 'stock/warehouse/delete',
      idField: 'id',
      data: { name: '二号仓', code: '', state: 1, remark: '城东' },
    },
  ];
  for (const area of areas) {
    const id = await succeed(area.save, { data: area.data, [area.idField]: '' });
    assert.equal(typeof id, 'string');
    const page = await succeed(area.list, { ...area.filters, keyword: area.data.name, pageNo: 1, pageSize: 10 });
    assert.equal(page.total, 1, area.list);
    assert.equal(page.data[0]._id, id);
    assert.equal(page.data[0].name, area.data.name);
    const field = area.deleteField ?? area.idField;
    await succeed(area.remove, { [field]: field === 'ids' ? [id] : id });
  }
});

test('the caches get every entry with its state, and trees with children', async () => {
  const top = await succeed('goods/category/saveCategory', { data: { name: '食品', pid: '', sort: 0, state: 1 }, id: '' });
  await succeed('goods/category/saveCategory', { data: { name: '零食', pid: top, sort: 0, state: 0 }, id: '' });
  const tree = await succeed('goods/category/listCategory', { tree: true });
  assert.equal(tree[0].children[0].name, '零食');
  assert.equal(tree[0].children[0].state, 0);

  const roles = await succeed('organization/role/list', { pageNo: 1, pageSize: 99 });
  assert.ok(Array.isArray(roles.data));
  const warehouses = await succeed('stock/warehouse/list', {});
  assert.ok(Array.isArray(warehouses) && warehouses.some((warehouse) => warehouse.name === '默认仓库'));
  const dicts = await succeed('system/dict/getDictData', {});
  assert.ok(dicts.some((dict) => dict.code === 'status'));
});

test('settings, bill-number rules and regions answer as the client reads them', async () => {
  assert.equal(await succeed('system/setting/getSettingData', { name: 'goods' }), null);
  await succeed('system/setting/saveSettingData', { name: 'goods', data: { enableSerialNo: true } });
  assert.deepEqual((await succeed('system/setting/getSettingData', { name: 'goods' })).data, { enableSerialNo: true });

  const rules = await succeed('system/setting/listBillNoSet', { pageNo: 1, pageSize: 20, keyword: '', state: '' });
  const sales = rules.data.find((rule) => rule.name === '销售单');
  await succeed('system/setting/saveBillNoSet', {
    data: { ...sales, prefix: 'XS', rule: 'YYYYDD', setNum: 3, initSeqNo: 5 },
    id: sales._id,
    version: 'v2',
  });
  const edited = (await succeed('system/setting/listBillNoSet', { keyword: '销售单' }))[0];
  assert.equal(edited.desc, '{XS}{YYYYDD}{###}');

  const provinces = await succeed('common/getRegions', { parentCode: '' });
  const zhejiang = provinces.find((region) => region.name === '浙江省');
  assert.deepEqual(zhejiang, { code: '330000', name: '浙江省', parent_code: '', type: 0 });
  const cities = await succeed('common/getRegions', { parentCode: zhejiang.code });
  const hangzhou = cities.find((region) => region.name === '杭州市');
  const districts = await succeed('common/getRegions', { parentCode: hangzhou.code });
  assert.ok(districts.some((region) => region.name === '西湖区' && region.type === 2));
});
