import { beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, nextTick } from 'vue'
import { mount } from '@vue/test-utils'
import { createPinia, setActivePinia } from 'pinia'
import { createMemoryHistory, createRouter, RouterView, type Router } from 'vue-router'
import { useTabsStore } from '@/stores/tabs'
import { useRouteStore } from '@/stores/route'
import { useRoute } from './useRoute'

vi.mock('@/http', () => ({ http: {} }))
vi.mock('@/utils/permission', () => ({ hasPermission: () => true }))

let close: () => void = () => undefined
const Detail = defineComponent({
  setup() {
    close = useRoute().closeCurrent
    return () => h('div')
  },
})
const List = defineComponent({ render: () => h('div') })
const routes = [
  { path: '/detail/:id', name: 'Detail', component: Detail, meta: { title: '详情' } },
  { path: '/list', name: 'List', component: List, meta: { title: '列表' } },
]

let router: Router

async function visit(path: string) {
  await router.push(path)
  await nextTick()
  useTabsStore().addTabItem(router.currentRoute.value)
}

const paths = () => useTabsStore().tabList.map((t) => t.path)

beforeEach(async () => {
  sessionStorage.clear()
  router = createRouter({ history: createMemoryHistory(), routes })
  const pinia = createPinia()
  mount(RouterView, { global: { plugins: [router, pinia] } })
  setActivePinia(pinia)
  useRouteStore().routes = routes
  useTabsStore().reset()
})

describe('closing the page’s own tab', () => {
  it('closes the page that asked, even after the user has moved to another page', async () => {
    await visit('/detail/1')
    const closeDetail = close
    await visit('/list')
    closeDetail()
    expect(paths()).toEqual(['/list'])
    expect(router.currentRoute.value.path).toBe('/list')
  })

  it('follows the page when it is reused for another document', async () => {
    await visit('/detail/1')
    await visit('/detail/2')
    close()
    expect(paths()).toEqual(['/detail/1'])
  })
})
