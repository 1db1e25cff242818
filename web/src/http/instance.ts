import axios from 'axios'
import { onRequest, onRequestError, onResponse, onResponseError } from './interceptors'

/** The one HTTP instance: every request without a cloud-function target goes through it. */
export const httpInstance = axios.create({ baseURL: '/', timeout: 30000 })

httpInstance.interceptors.request.use(onRequest, onRequestError)
httpInstance.interceptors.response.use(onResponse, onResponseError)
