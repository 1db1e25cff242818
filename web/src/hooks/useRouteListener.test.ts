import { describe, expect, it, vi } from 'vitest'
import { defineComponent, h } from 'vue'
import { mount } from '@vue/test-utils'
import type { RouteLocationNormalized } from 'vue-router'
import { emitRouteChange, useRouteListener } from './useRouteListener'

const route = (path: string) => ({ path }) as RouteLocationNormalized

describe('route listener', () => {
  it('calls a new handler at once with the last route, then on every change', () => {
    emitRouteChange(route('/a'), route('/'))
    const handler = vi.fn()
    const { listenerRouteChange } = useRouteListener()
    listenerRouteChange(handler)
    expect(handler).toHaveBeenLastCalledWith({ to: route('/a') })
    emitRouteChange(route('/b'), route('/a'))
    expect(handler).toHaveBeenLastCalledWith({ to: route('/b'), from: route('/a') })
  })

  it('forgets its handlers when removed or when the component goes', () => {
    const kept = vi.fn()
    const removed = vi.fn()
    const { listenerRouteChange, removeRouteListener } = useRouteListener()
    listenerRouteChange(removed, false)
    removeRouteListener()
    const wrapper = mount(
      defineComponent({
        setup() {
          useRouteListener().listenerRouteChange(kept, false)
          return () => h('div')
        },
      }),
    )
    wrapper.unmount()
    emitRouteChange(route('/c'), route('/b'))
    expect(removed).not.toHaveBeenCalled()
    expect(kept).not.toHaveBeenCalled()
  })
})
