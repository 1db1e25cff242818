/** The sample folders the move dialog offers. */
export interface FolderNode {
  key: string
  title: string
  children?: FolderNode[]
}

export const SAMPLE_FOLDERS: FolderNode[] = [
  {
    key: '1',
    title: '图片文件夹',
    children: [
      {
        key: '1-1',
        title: '图片文件夹1',
        children: [
          { key: '1-1-1', title: '图片文件夹1-1' },
          { key: '1-1-2', title: '图片文件夹1-2' },
          { key: '1-1-3', title: '图片文件夹1-3' },
        ],
      },
    ],
  },
  { key: '2', title: '新建文件夹' },
  {
    key: '3',
    title: '视频文件夹',
    children: [
      { key: '3-1', title: '视频文件夹1' },
      { key: '3-2', title: '视频文件夹2' },
    ],
  },
]
