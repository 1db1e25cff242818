import { describe, expect, it, vi } from 'vitest'
import { Message } from '@arco-design/web-vue'
import { readSheet } from '@/utils/readSheet'
import { exportRankedTable, reportFileName } from './exportReport'
import { overviewRow } from './reportRows'

const saved = vi.hoisted(() => ({ saveFile: vi.fn() }))
vi.mock('@/utils/saveFile', () => saved)

describe('exporting a ranked table', () => {
  it('names the file by its parts, without characters that would make a path', () => {
    const day = new Date(2026, 2, 15).getTime()
    expect(reportFileName([' 客户:甲/乙', '按商品统计'], day)).toBe('销售报表-客户_甲_乙-按商品统计-20260315.xlsx')
    expect(reportFileName(['', '按客户'], day)).toBe('销售报表-按客户-20260315.xlsx')
  })

  it('saves the rows as shown in a workbook, and says why a write failed', async () => {
    vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
    saved.saveFile.mockResolvedValueOnce('/tmp/r.xlsx')
    await exportRankedTable([overviewRow({ _id: 'a', biz_name: '甲', total_amount: 150, total_count: 2 })], ['按客户'])
    const [bytes, name] = saved.saveFile.mock.calls[0]
    expect(name).toMatch(/^销售报表-按客户-\d{8}\.xlsx$/)
    const sheet = await readSheet(new Blob([bytes]), { skipRow: 0 })
    expect(sheet.data).toEqual([
      Object.assign(Object.create(null), {
        序号: 1,
        名称: '甲',
        销售数量: 'x2',
        销售金额: '1.50',
        销售占比: '0.00%',
        成本金额: '-',
        毛利额: '-',
        毛利率: '-',
      }),
    ])
    expect(Message.success).toHaveBeenCalledWith('导出成功！')

    vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
    saved.saveFile.mockRejectedValueOnce(new Error('磁盘已满'))
    await exportRankedTable([], ['按客户'])
    expect(Message.error).toHaveBeenCalledWith('磁盘已满')
  })
})
