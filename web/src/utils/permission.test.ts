import { beforeEach, describe, expect, it } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import type { CompanyInfo } from '@/api/user'
import { useUserStore } from '@/stores/user'
import { hasPermission, hasPriceCode, hasRole, isAdmin, isSelfOrAdmin } from './permission'

function membership(role: string, role_ids: string[] = [], permissions: string[] = []) {
  const store = useUserStore()
  store.userInfo = { _id: 'u-1', nickname: '', avatar: '' }
  store.companyInfo = { _id: 'c-1', name: '', role, role_ids, permissions } as CompanyInfo
}

beforeEach(() => setActivePinia(createPinia()))

describe('hasPermission', () => {
  it.each([
    ['an empty text', '', 'user', [], true],
    ['nothing', undefined, 'user', [], true],
    ['an empty list', [], 'creator', [], false],
    ['a held code', 'sales:orders:add', 'user', ['sales:orders:add'], true],
    ['a code not held', 'sales:orders:del', 'user', ['sales:orders:add'], false],
    ['a list with one held code', ['a:b', 'sales:orders:add'], 'user', ['sales:orders:add'], true],
    ['any code as creator', 'x:y', 'creator', [], true],
    ['any code as admin', 'x:y', 'admin', [], true],
  ])('of %s', (_, code, role, permissions, expected) => {
    membership(role, [], permissions)
    expect(hasPermission(code as string | string[] | undefined)).toBe(expected)
  })

  it('is not granted by the role id "admin" alone', () => {
    membership('user', ['admin'], [])
    expect(isAdmin()).toBe(true)
    expect(hasPermission('sales:orders:add')).toBe(false)
  })
})

describe('hasPriceCode', () => {
  it.each([
    ['the code itself', 'user', ['bid-price'], true],
    ['"all-price"', 'user', ['all-price'], true],
    ['another price code only', 'user', ['cost-price'], false],
    ['nothing', 'user', [], false],
    ['nothing as creator', 'creator', [], true],
  ])('is granted by %s', (_, role, permissions, expected) => {
    membership(role, [], permissions)
    expect(hasPriceCode('bid-price')).toBe(expected)
  })
})

describe('hasRole', () => {
  it.each([
    ['"user" with an empty role', '', [], 'user', true],
    ['another key with an empty role', '', [], 'boss', false],
    ['a role id held', 'user', ['boss'], 'boss', true],
    ['"admin" as creator', 'creator', [], 'admin', true],
    ['any key as admin', 'admin', [], 'boss', true],
    ['an empty key', 'creator', [], '', false],
  ])('of %s', (_, role, roleIds, key, expected) => {
    membership(role, roleIds)
    expect(hasRole(key)).toBe(expected)
  })
})

describe('isSelfOrAdmin', () => {
  it.each([
    ['the own id', 'user', 'u-1', true],
    ['another id', 'user', 'u-2', false],
    ['another id as admin', 'admin', 'u-2', true],
    ['an empty id as admin', 'admin', '', false],
  ])('of %s', (_, role, uid, expected) => {
    membership(role)
    expect(isSelfOrAdmin(uid)).toBe(expected)
  })
})
