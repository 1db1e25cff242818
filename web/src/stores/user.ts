import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { identityApi, type LoginParams } from '@/api/identity'
import { userApi, type CompanyInfo, type UserInfo } from '@/api/user'
import { getToken, getTokenExpired, removeToken, setCompanyId, setToken } from '@/utils/auth'
import { setGrantsSource } from '@/utils/permission'

const emptyUserInfo = (): UserInfo => ({ _id: '', nickname: '', avatar: '' })
const emptyCompanyInfo = (): CompanyInfo => ({ _id: '', name: '', role: '', role_ids: [], permissions: [] })

// Persisted entries that belong to one company's session.
const COMPANY_STORAGE_KEYS = ['setting', 'printer', 'route']

function cleanUpCompany(): void {
  for (const key of COMPANY_STORAGE_KEYS) localStorage.removeItem(key)
}

/** What a change of session does to the router; given at start-up, so that the store imports no router. */
export interface UserNavigation {
  /** Takes the routes of the session held so far out of the router. */
  removeSessionRoutes(): void
  /** Makes the next navigation load the session and its routes afresh. */
  reloadRoutes(): void
}

let navigation: UserNavigation | undefined

export function setUserNavigation(given: UserNavigation): void {
  navigation = given
}

export const useUserStore = defineStore(
  'user',
  () => {
    const loading = ref(false)
    const token = ref(getToken())
    const userInfo = ref<UserInfo>(emptyUserInfo())
    const companyInfo = ref<CompanyInfo>(emptyCompanyInfo())

    const userId = computed(() => userInfo.value._id)
    const companyId = computed(() => companyInfo.value._id)
    const name = computed(() => userInfo.value.nickname)
    const avatar = computed(() => userInfo.value.avatar)
    const role = computed(() => companyInfo.value.role || 'user')
    const roles = computed(() => companyInfo.value.role_ids ?? [])
    const permissions = computed(() => companyInfo.value.permissions ?? [])

    function resetToken() {
      token.value = ''
      removeToken()
    }

    function editToken(newToken: string) {
      token.value = newToken
      setToken(newToken)
    }

    /** Drops the records, routes and company entries of the session held so far. */
    function clearSession() {
      userInfo.value = emptyUserInfo()
      companyInfo.value = emptyCompanyInfo()
      navigation?.removeSessionRoutes()
      cleanUpCompany()
    }

    /**
     * A new sign-in replaces whatever session is still held (a lost session
     * drops only the token on its way to the sign-in page), so that the next
     * navigation loads the new session and its routes.
     */
    function beginSession() {
      if (userId.value || companyId.value) clearSession()
      navigation?.reloadRoutes()
    }

    async function login(params: LoginParams) {
      loading.value = true
      try {
        const answer = await identityApi.login(params)
        beginSession()
        editToken(answer.newToken.token)
      } finally {
        loading.value = false
      }
    }

    function loginByToken(newToken: string) {
      beginSession()
      setToken(newToken)
    }

    async function logout(): Promise<boolean> {
      let signedOut = true
      try {
        await identityApi.logout()
      } catch {
        signedOut = false
      }
      resetToken()
      clearSession()
      return signedOut
    }

    function needsLoading(): boolean {
      const expired = getTokenExpired()
      return !getToken() || !expired || Date.now() > expired || !companyId.value || !userId.value
    }

    async function getInfo() {
      loading.value = true
      try {
        if (needsLoading()) {
          const answer = await userApi.getUserLoginInfo()
          userInfo.value = answer.data.userInfo
          companyInfo.value = answer.data.companyInfo || ({} as CompanyInfo)
          setCompanyId(companyInfo.value._id ?? '')
        }
      } catch (error) {
        userInfo.value = emptyUserInfo()
        companyInfo.value = { _id: '', name: '' } as CompanyInfo
        throw error
      } finally {
        loading.value = false
      }
    }

    async function switchCompany(targetCompanyId: string) {
      const answer = await userApi.getUserCompany({ companyId: targetCompanyId, setDefault: true })
      companyInfo.value = answer.data
      setCompanyId(answer.data._id)
      cleanUpCompany()
    }

    async function reloadCompany() {
      await switchCompany(companyId.value)
      window.location.reload()
    }

    async function reloadUser() {
      const answer = await userApi.getUserInfo()
      userInfo.value = answer.data
    }

    return {
      loading,
      token,
      userInfo,
      companyInfo,
      userId,
      companyId,
      name,
      avatar,
      role,
      roles,
      permissions,
      login,
      loginByToken,
      logout,
      getInfo,
      resetToken,
      editToken,
      switchCompany,
      reloadCompany,
      reloadUser,
    }
  },
  { persist: { key: 'user', storage: localStorage, pick: ['userInfo', 'companyInfo'] } },
)

setGrantsSource(() => useUserStore())
