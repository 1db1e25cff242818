import cloudLibrary from '@dcloudio/uni-cloud'
import { config } from '@/config'

// The library also publishes a stub on the global object; only this instance works.
export const uniCloud = cloudLibrary.init(config.cloud.envs.default)
