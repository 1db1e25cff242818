import { send } from './send'
import type { AnyRecord } from './types'

/** 0 waiting, 1 scanned, 9 completed, −1 invalid. */
export type SceneState = 0 | 1 | 9 | -1

export interface SceneAnswer {
  state: SceneState
  message?: string
  data?: AnyRecord
}

/** 0 province, 1 city, 2 district. */
export interface Region {
  code: string
  name: string
  parent_code: string
  type: 0 | 1 | 2
}

export const commonApi = {
  createSceneQrCode: (query: { scene: string; data?: AnyRecord }) =>
    send<{ sceneId: string; qrcode: string }>('common/createSceneQrCode', query),
  getScene: (query: { scene: string; sceneId: string }) => send<SceneAnswer>('common/getScene', query),
  /** An empty `parentCode` lists the provinces. */
  getRegions: (query: { parentCode: string }) => send<Region[]>('common/getRegions', query),
}
