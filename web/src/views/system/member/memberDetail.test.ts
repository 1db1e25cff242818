import { describe, expect, it } from 'vitest'
import dayjs from 'dayjs'
import { memberDetail } from './memberDetail'

const created = new Date(2026, 4, 18, 15, 25, 8).getTime()

describe('the member drawer', () => {
  it('falls back to the member record fields of the same meaning', () => {
    const member = {
      _id: 'm1',
      user_name: 'zhang',
      name: '张三',
      role_names: ['销售', '仓管'],
      dept_names: ['一部'],
      telephone: '13812345678',
      create_time: created,
      remark: '老员工',
      state: 1,
      gender: 2,
    }
    expect(memberDetail(member)).toEqual({
      username: 'zhang',
      nickname: '张三',
      roleNames: '销售、仓管',
      status: 1,
      gender: 2,
      deptName: '一部',
      phone: '13812345678',
      email: '',
      createUserString: '',
      createTime: dayjs(created).format('YYYY-MM-DD HH:mm:ss'),
      description: '老员工',
    })
  })

  it('prefers the stated fields where a record has them', () => {
    const detail = memberDetail({
      username: 'admin',
      user_name: 'other',
      nickname: '管理员',
      name: '别名',
      roleNames: '超级管理员',
      deptName: '总部',
      phone: '010-1234',
      createTime: '2022-05-18 15:25:08',
      description: '说明',
      status: 0,
      state: 1,
      email: 'a@example.com',
      createUserString: 'root',
    })
    expect(detail).toMatchObject({
      username: 'admin',
      nickname: '管理员',
      roleNames: '超级管理员',
      deptName: '总部',
      phone: '010-1234',
      createTime: '2022-05-18 15:25:08',
      description: '说明',
      status: 0,
      email: 'a@example.com',
      createUserString: 'root',
    })
  })

  it('leaves an empty record blank', () => {
    expect(memberDetail({})).toMatchObject({
      username: '',
      nickname: '',
      roleNames: '',
      phone: '',
      createTime: '',
      status: undefined,
    })
  })
})
