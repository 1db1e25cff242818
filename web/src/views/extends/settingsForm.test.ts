import { describe, expect, it } from 'vitest'
import { autoAuthAddress, emptyChannel, putChannel, settingsOf } from './settingsForm'

const channel = (code: string, partnerId: string) => ({ ...emptyChannel(), code, partnerId })

describe('the delivery settings', () => {
  it('replaces a channel of the same carrier code and appends a new one', () => {
    const channels = [channel('yunda', 'A'), channel('ems', 'B')]
    expect(putChannel(channels, channel('yunda', 'C')).map((c) => [c.code, c.partnerId])).toEqual([
      ['yunda', 'C'],
      ['ems', 'B'],
    ])
    expect(putChannel(channels, channel('jd', 'D'))).toHaveLength(3)
  })

  it('starts from the defaults under what was stored', () => {
    expect(settingsOf({ useChannels: [channel('ems', 'B')] })).toMatchObject({
      useMode: 'cainiao',
      enableCainiao: true,
      cnToken: '',
    })
  })

  it('opens the automatic authorisation with the app key, the app and the way back', () => {
    expect(autoAuthAddress('https://p/auth', '123456', 'deliver', 'http://c/?from=cainiaoAuth')).toBe(
      'https://p/auth?isvAppKey=123456&ext=deliver&redirectUrl=http%3A%2F%2Fc%2F%3Ffrom%3DcainiaoAuth',
    )
  })
})
