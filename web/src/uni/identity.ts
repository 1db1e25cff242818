import { uniCloud } from './cloud'

// Module constants on purpose: the handles answer every property, `then` included,
// so they must never be awaited, returned from async code or made reactive.
export const uniIdCo = uniCloud.importObject('uni-id-co', { customUI: true })
export const uniCaptchaCo = uniCloud.importObject('uni-captcha-co', { customUI: true })
