export { apiClient, errorDetail, RequestError } from './client';
export { authApi } from './auth';
export { signalsApi } from './signals';
export { analyticsApi } from './analytics';
export { alertsApi } from './alerts';
export { paperApi } from './paper';
export { usersApi } from './users';
export type { TradingSignal } from './signal';
