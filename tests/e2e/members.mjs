// Members that tests sign in as: a role of only the given rights, and an
// account for this client.
import assert from 'node:assert/strict';

/** Calls an action of `client` and answers its data; a refusal fails the test. */
export async function succeeded(client, path, data) {
  const answer = await client.action(path, data);
  assert.equal(answer.code, 0, `${path}: ${answer.message}`);
  return answer.data;
}

/** A member of the administrator's company who signs in to this client with `account` and holds only `codes`. */
export async function addMember(client, account, codes) {
  const role = await succeeded(client, 'organization/role/save', {
    id: '',
    data: { name: '受限角色', code: '', state: 1, remark: '', permissions: codes },
  });
  const id = await succeeded(client, 'organization/member/save', {
    id: '',
    data: { name: '受限成员', telephone: '13800000021', state: 1, role_ids: [role] },
  });
  await succeeded(client, 'organization/member/updateAccount', { id, data: { type: 'account', ...account } });
  const { user_id } = await succeeded(client, 'organization/member/detail', { id });
  await succeeded(client, 'organization/member/saveAccount', { id, data: { user_id, user_state: 1, platforms: ['pc'] } });
}
