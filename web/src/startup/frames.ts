/** Settles once the next frame has been produced: the second frame callback runs after the first frame. */
export function nextFramePainted(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve())))
}
