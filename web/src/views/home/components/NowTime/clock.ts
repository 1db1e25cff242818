import dayjs from 'dayjs'

const WEEKDAYS = ['日', '一', '二', '三', '四', '五', '六']

/** "2026年03月15日 08:05:09 星期日" */
export function clockText(now: Date): string {
  return `${dayjs(now).format('YYYY年MM月DD日 HH:mm:ss')} 星期${WEEKDAYS[now.getDay()]}`
}

/** The greeting of the hour: before 9, up to 11, up to 13, before 20, then the evening. */
export function greeting(now: Date): string {
  const hour = now.getHours()
  if (hour < 9) return '早上好'
  if (hour <= 11) return '上午好'
  if (hour <= 13) return '中午好'
  if (hour < 20) return '下午好'
  return '晚上好'
}
