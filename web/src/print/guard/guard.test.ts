import { describe, expect, it } from 'vitest'
import { getTemplate, templates } from '../templates'
import cases from './script-cases.json'
import { guardScript } from './deadline'
import { findRefusal, refusalText, refusedWord } from './scriptOptions'

describe('refused words in template scripts', () => {
  it.each(cases.refused)('refuses %s for %s', (text, word) => {
    expect(refusedWord(text)).toBe(word)
  })

  it.each(cases.accepted)('accepts %s', (text) => {
    expect(refusedWord(text)).toBeUndefined()
  })

  it('passes every built-in layout', () => {
    for (const entry of templates) expect(findRefusal(getTemplate(entry._id, entry.orders_type[0])!.data)).toBeUndefined()
  })

  it('finds a refused word in a table column and names the option', () => {
    const data = {
      panels: [{ printElements: [{ options: { columns: [[{ field: 'a', formatter2: 'function(){return eval(1)}' }]] } }] }],
    }
    const refusal = findRefusal(data)!
    expect(refusal).toEqual({ option: 'formatter2', word: 'eval' })
    expect(refusalText('我的模板', refusal)).toBe('模板「我的模板」的选项 formatter2 含有不允许的内容：eval')
  })

  it.each([
    ['第${paperNo}页 共${paperCount}页', undefined],
    ['${paperNo}/${alert(1)}', 'paperNumberFormat'],
    ['`${paperNo}`', 'paperNumberFormat'],
  ])('checks the page-number format %s', (format, option) => {
    expect(findRefusal({ panels: [{ paperNumberFormat: format }] })?.option).toBe(option)
  })
})

describe('guardScript', () => {
  const run = (text: string, limit: number) => {
    let calls = 0
    const guard = () => {
      if (++calls > limit) throw new Error('time is up')
    }
    const fn = new Function('__pvDeadline', 'return ' + guardScript(text))(guard)
    return { fn, calls: () => calls }
  }

  it('stops a script that never ends', () => {
    const { fn } = run('function(){for(;;){}}', 1000)
    expect(() => fn()).toThrow('time is up')
    expect(() => run('function(){while(true);}', 10).fn()).toThrow('time is up')
    expect(() => run('() => { do {} while (1) }', 10).fn()).toThrow('time is up')
    expect(() => run('function f(n){ return f(n+1) }', 10).fn(0)).toThrow('time is up')
  })

  it('keeps what a script does and checks expression-bodied arrows', () => {
    const { fn, calls } = run("function(t,v){var s=''; for (var i=0;i<3;i++) s+=v; return [1,2].map(x => x * 2).join(s)}", 100)
    expect(fn('', '-')).toBe('2---4')
    expect(calls()).toBe(1 + 3 + 2)
    expect(run('$utils => $utils + 1 // trailing note', 5).fn(1)).toBe(2)
  })

  it('gives nothing for a text that is not one expression', () => {
    expect(guardScript('function(){} ; alert(1)')).toBeUndefined()
    expect(guardScript('})(); (function(){')).toBeUndefined()
  })
})
