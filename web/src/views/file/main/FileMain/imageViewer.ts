/** Shows the pictures in the image viewer, starting at `index`; the viewer's code loads on first use. */
export async function openImageViewer(images: string[], index: number) {
  const [{ default: Viewer }] = await Promise.all([import('viewerjs'), import('viewerjs/dist/viewer.css')])
  const list = document.createElement('ul')
  for (const src of images) {
    const image = document.createElement('img')
    image.src = src
    list.appendChild(image)
  }
  const viewer = new Viewer(list, {
    initialViewIndex: index,
    hidden: () => viewer.destroy(),
  })
  viewer.show()
}
