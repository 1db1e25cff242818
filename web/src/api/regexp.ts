/** Shared input patterns; each must match the whole text. */
export const REGEXP_MOBILE = /^1[3-9]\d{9}$/

/** At least five letters, digits or dots, with at least one letter and one digit. */
export const REGEXP_PASSWORD = /^(?=.*[A-Za-z])(?=.*\d)[A-Za-z\d.]{5,}$/

export const REGEXP_IDENTIFIER = /^[A-Za-z][A-Za-z\d_]+$/

/** Optional area code, any dashes, a local number of 7 or 8 digits not starting with 0, optional extension. */
export const REGEXP_TELEPHONE = /^(0\d{2,3})?-*[1-9]\d{6,7}(-\d{1,4})?$/

export const REGEXP_CAPTCHA = /^[A-Za-z\d]{4}$/
