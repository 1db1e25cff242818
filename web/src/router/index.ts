import { installRouterHooks } from './guard'
import { createRouter, createWebHashHistory, type RouteRecordRaw } from 'vue-router'
import { Layout } from './components'
import { viewsMap } from './views'
// Sign-in is the first page of every start without a session: it travels in
// the client's script, so that the first navigation fetches no other file.
import LoginView from '@/views/login/index.vue'

/** Routes present for every session; the route tree of the membership is added to them. */
export const constantRoutes: RouteRecordRaw[] = [
  {
    path: '/redirect',
    component: Layout,
    meta: { hidden: true },
    children: [{ path: '/redirect/:path(.*)', component: viewsMap['redirect/index'] }],
  },
  { path: '/login', component: LoginView, meta: { hidden: true } },
  { path: '/:pathMatch(.*)*', component: viewsMap['result/error/404'], meta: { hidden: true } },
  { path: '/403', component: viewsMap['result/error/403'], meta: { hidden: true } },
  {
    path: '/',
    name: 'Home',
    component: Layout,
    redirect: '/home',
    meta: { hidden: false, title: '首页', icon: 'icon-dashboard', svgIcon: 'menu-home' },
    children: [
      {
        path: '/home',
        name: 'HomeIndex',
        component: viewsMap['home/index'],
        meta: { title: '首页', icon: 'icon-dashboard', svgIcon: 'menu-home', affix: true, hidden: false, breadcrumb: false },
      },
    ],
  },
]

const router = createRouter({
  history: createWebHashHistory('./'),
  routes: constantRoutes,
  scrollBehavior: () => ({ left: 0, top: 0 }),
})
installRouterHooks(router)

export default router
