import type { Viewer } from '@/hooks/orders/actionRules'

/** The signed-in member of the action tables' cases. */
export const ME = 'u-me'

/** A member holding `codes`; `admin` holds every code. */
export function viewer(codes: string[], admin = false): Viewer {
  return {
    hasPermission: (wanted) => admin || [wanted].flat().some((code) => codes.includes(code)),
    isAdmin: () => admin,
    isSelfOrAdmin: (uid) => !!uid && (admin || uid === ME),
  }
}
