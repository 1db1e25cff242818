// Apart from the device helpers, which the cloud client needs at start-up:
// the utility library behind this check is large and nothing at start uses it.
import XEUtils from 'xe-utils'

export function isMobile(): boolean {
  return XEUtils.browse().isMobile
}
