import type { UploadFileResult } from '@dcloudio/uni-cloud'
import { uniCloud } from '@/uni/cloud'

/** Cloud file storage: uploads go through the cloud client library, not through an action. */
export const storageApi = {
  /** The answer's `fileID` is the image's address. */
  uploadAvatar: ({ file, userId }: { file: File; userId: string }): Promise<UploadFileResult> =>
    uniCloud.uploadFile({
      filePath: file,
      cloudPath: `cloud-file/${userId}/avatar/${Date.now()}-${file.name}`,
      cloudPathAsRealPath: true,
    }),
}
