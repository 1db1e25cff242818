/** The rows after one was dropped at another place, each sorted at its position + 10. */
export function sortedByDrop<T extends { sort?: number }>(rows: T[], from: number, to: number): T[] {
  const moved = [...rows]
  const [row] = moved.splice(from, 1)
  if (row) moved.splice(to, 0, row)
  return moved.map((entry, index) => ({ ...entry, sort: index + 10 }))
}
